#include "shelf/document/filmstrip_positions.h"

#include <algorithm>

namespace tessaly {
namespace {

constexpr int kRoomForEachStrip = 182;
constexpr int kRoomForLastStrip = 247;

} // namespace

FilmstripPositions::FilmstripPositions(int workAreaHeight)
    : m_count(std::max(1, workAreaHeight / kRoomForEachStrip)),
      m_step(m_count > 1 ? (workAreaHeight - kRoomForLastStrip) / (m_count - 1) : 0)
{
}

int FilmstripPositions::Next()
{
    const int top = m_next * m_step;
    m_next = (m_next + 1) % m_count;
    return top;
}

} // namespace tessaly
