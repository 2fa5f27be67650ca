// Small tuples whose items are reached by name (Item1, Item2, Item3); the script parser carries its
// typed pieces and condition clauses as Tuple<std::string, std::string>.
#pragma once

#include <utility>

namespace game {

// Marks an unused item position.
struct NoItem {};

template <class T1, class T2 = NoItem, class T3 = NoItem>
class Tuple;

template <class T1>
class Tuple<T1, NoItem, NoItem> {
public:
    explicit Tuple(T1 item1) : Item1(std::move(item1)) {}
    T1 Item1;
};

template <class T1, class T2>
class Tuple<T1, T2, NoItem> : public Tuple<T1> {
public:
    Tuple(T1 item1, T2 item2) : Tuple<T1>(std::move(item1)), Item2(std::move(item2)) {}
    T2 Item2;
};

template <class T1, class T2, class T3>
class Tuple : public Tuple<T1, T2> {
public:
    Tuple(T1 item1, T2 item2, T3 item3)
        : Tuple<T1, T2>(std::move(item1), std::move(item2)), Item3(std::move(item3)) {}
    T3 Item3;
};

// Tuple.Create with one, two or three items.
template <class T1>
Tuple<T1> CreateTuple(T1 item1) {
    return Tuple<T1>(std::move(item1));
}
template <class T1, class T2>
Tuple<T1, T2> CreateTuple(T1 item1, T2 item2) {
    return Tuple<T1, T2>(std::move(item1), std::move(item2));
}
template <class T1, class T2, class T3>
Tuple<T1, T2, T3> CreateTuple(T1 item1, T2 item2, T3 item3) {
    return Tuple<T1, T2, T3>(std::move(item1), std::move(item2), std::move(item3));
}

} // namespace game
