#pragma once
// Text dump of a 2D grid: each row's elements joined by ",", one line per row,
// every line ending in "\n".
#include <sstream>
#include <string>

namespace zintaro::sudoku {

class MatrixUtils {
public:
    template <class Matrix>
    static std::string matrixToString(const Matrix& matrix) {
        std::ostringstream out;
        for (const auto& row : matrix) {
            bool first = true;
            for (const auto& element : row) {
                if (!first) out << ',';
                out << element;
                first = false;
            }
            out << '\n';
        }
        return out.str();
    }
};

} // namespace zintaro::sudoku
