#pragma once

namespace tessaly {

/// Hands out the tops of the albums' film strips, spread down the screen and then from the top again.
class FilmstripPositions {
public:
    explicit FilmstripPositions(int workAreaHeight);

    int Next();

private:
    int m_count;
    int m_step;
    int m_next = 0;
};

} // namespace tessaly
