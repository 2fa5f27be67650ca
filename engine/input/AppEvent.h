// Application events that reach components: focus, pause and quit.
#pragma once

namespace engine {

enum class AppEvent { FocusLost, FocusGained, Pause, Resume, Quit };

} // namespace engine
