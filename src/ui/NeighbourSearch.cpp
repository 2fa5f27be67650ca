/*
 * Computes direction links between points by comparing each point with the others and keeping the
 * best candidate per direction. AxisNeighbours does so in one pass for a whole list;
 * GridNeighbours answers for a single point, and LinkGrid calls it again with a shifted reference
 * where a link came back empty. Results are indexes into the caller's list, so they hold as long
 * as its order does.
 */
#include "src/ui/NeighbourSearch.h"

#include <cmath>
#include <limits>

namespace game {
namespace {

constexpr float kFar = std::numeric_limits<float>::max();
// Far outside any screen: from there the nearest item is the one at the opposite edge.
constexpr float kWrapDistance = 10000.0f;

float Sign(int value) {
    return value > 0 ? 1.0f : (value < 0 ? -1.0f : 0.0f);
}

} // namespace

std::vector<Neighbours> AxisNeighbours(const std::vector<NeighbourPoint>& points, float diagonalBand) {
    std::vector<Neighbours> result(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        Neighbours& a = result[i];
        float bestRight = kFar, bestLeft = kFar, bestUp = kFar, bestDown = kFar;
        for (std::size_t j = 0; j < points.size(); ++j) {
            if (j == i) {
                continue;
            }
            const float dx = points[j].at.x - points[i].at.x;
            const float dy = points[j].at.y - points[i].at.y;
            const float ax = std::fabs(dx);
            const float ay = std::fabs(dy);
            // With a band of 10, an item at dx 50, dy 45 differs by 5 and can be both the right
            // and the up neighbour; at dx 50, dy 20 it can only be the right one.
            const bool diagonal = std::fabs(ax - ay) < diagonalBand;
            if (ay < ax || diagonal) {
                if (dx > 0 && dx < bestRight) {
                    bestRight = dx;
                    // A dx of exactly 0 falls to the left branch below, and a dy of 0 to the down
                    // branch, so two items on the same point link to each other left and down.
                    a.right = j;
                } else if (dx <= 0 && -dx < bestLeft) {
                    bestLeft = -dx;
                    a.left = j;
                }
            }
            if (ax < ay || diagonal) {
                if (dy > 0 && dy < bestUp) {
                    bestUp = dy;
                    a.up = j;
                } else if (dy <= 0 && -dy < bestDown) {
                    bestDown = -dy;
                    a.down = j;
                }
            }
        }
    }
    return result;
}

Neighbours GridNeighbours(const std::vector<NeighbourPoint>& points, std::size_t index, int xOverride,
                          int yOverride) {
    Neighbours found;
    if (index >= points.size()) {
        return found;
    }
    const engine::Vector2 item = points[index].at;
    const float referenceX = xOverride != 0 ? Sign(xOverride) * kWrapDistance : item.x;
    const float referenceY = yOverride != 0 ? Sign(yOverride) * kWrapDistance : item.y;
    float bestRight = kFar, bestLeft = kFar, bestUp = kFar, bestDown = kFar;
    for (std::size_t j = 0; j < points.size(); ++j) {
        if (j == index) {
            continue;
        }
        const engine::Vector2 c = points[j].at;
        const float dx = c.x - referenceX;
        float dy = c.y - referenceY;
        // The signed differences are compared: offsets (5, 5) and (-5, -5) are skipped, (5, -5) is
        // not.
        if (dx == dy && !points[j].singleCharacterName) {
            continue;
        }
        // Squared here but plain along the item's own row or column, which favours those: 30 units
        // along the row measures 30, while an offset of (4, 5) measures 41.
        float distance = dx * dx + dy * dy;
        if (xOverride == 0 && c.y == item.y) {
            // On the item's row: measured along the row, and never above or below it.
            distance = std::fabs(dx);
            dy = 0;
        }
        if (yOverride == 0 && c.x == item.x) {
            // In the item's column: measured along the column, and never beside it.
            distance = std::fabs(dy);
        } else if (dx > 0 && distance < bestRight) {
            bestRight = distance;
            found.right = j;
        } else if (dx < 0 && distance < bestLeft) {
            bestLeft = distance;
            found.left = j;
        }
        // Later items win ties upwards, earlier ones downwards.
        if (dy > 0 && distance <= bestUp) {
            bestUp = distance;
            found.up = j;
        } else if (dy < 0 && distance < bestDown) {
            bestDown = distance;
            found.down = j;
        }
    }
    return found;
}

std::vector<Neighbours> LinkGrid(const std::vector<NeighbourPoint>& points) {
    std::vector<Neighbours> result(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        Neighbours links = GridNeighbours(points, i, 0, 0);
        // In a row at x 0, 50 and 100 the last item has nothing to its right; the search from x
        // -10000 finds x 0 nearest, so right wraps to the first. A lone item keeps four empty
        // links.
        if (!links.up) {
            links.up = GridNeighbours(points, i, 0, -1).up;
        }
        if (!links.down) {
            links.down = GridNeighbours(points, i, 0, 1).down;
        }
        if (!links.right) {
            links.right = GridNeighbours(points, i, -1, 0).right;
        }
        if (!links.left) {
            links.left = GridNeighbours(points, i, 1, 0).left;
        }
        result[i] = links;
    }
    return result;
}

} // namespace game
