/*
 * Tells which of six reference colours each picture of a series shows. Each pixel position is
 * compared across the whole series. A picture's pixel votes for its nearest reference only when
 * few pictures share that colour there, and each picture's answer is the reference with the most
 * votes.
 */
#include "support/keycolours.h"

#include <array>

namespace testsupport {

namespace {

// Nearest by squared RGB distance; on a tie the earlier reference wins, since only a strictly
// smaller distance replaces the best.
int nearestKeyColour(QRgb c)
{
    static constexpr std::array<std::array<int, 3>, 6> references{{
        {0, 0, 0}, {255, 255, 255}, {0, 0, 255}, {255, 0, 0}, {0, 200, 0}, {255, 255, 0}}};
    int best = 0;
    long bestDistance = -1;
    for (int i = 0; i < int(references.size()); ++i) {
        const long dr = qRed(c) - references[i][0];
        const long dg = qGreen(c) - references[i][1];
        const long db = qBlue(c) - references[i][2];
        const long d = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

} // namespace

std::vector<int> keyColours(const std::vector<QImage>& series, QRgb transparent)
{
    // One tally of six per picture; every picture is read over the first picture's width and
    // height.
    std::vector<std::array<int, 6>> votes(series.size(), std::array<int, 6>{});
    if (series.empty())
        return {};
    const int w = series.front().width();
    const int h = series.front().height();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (size_t i = 0; i < series.size(); ++i) {
                // Alpha is forced to 255, so only RGB counts, here and in the transparent test.
                const QRgb c = series[i].pixel(x, y) | 0xff000000u;
                if (c == (transparent | 0xff000000u))
                    continue;
                int shared = 0;
                for (const QImage& other : series)
                    shared += (other.pixel(x, y) | 0xff000000u) == c;
                // `shared` counts this picture too, so 2 means one other picture has the same
                // colour; in a series of four, a pixel common to three is skipped.
                if (shared <= 2)
                    ++votes[i][nearestKeyColour(c)];
            }
        }
    }
    std::vector<int> result;
    for (const auto& v : votes) {
        int best = -1;
        for (int k = 0; k < 6; ++k)
            if (v[k] > 0 && (best < 0 || v[k] > v[best]))
                best = k;
        result.push_back(best);
    }
    return result;
}

} // namespace testsupport
