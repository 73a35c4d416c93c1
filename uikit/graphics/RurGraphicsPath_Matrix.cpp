/*
 * Implements 3x3 matrix arithmetic for row vectors, where a product a * b applies a first and then
 * b. The factories start from the identity and overwrite the elements they need, and Inverse
 * combines Determinant and Adjoint. Indexed access goes through tables of member pointers, so
 * loops can address the named fields. Sums and products are worked out in double and rounded to
 * float when stored. The Matrix functions at the end forward to the same operations.
 */
#include <cmath>

#include "RurGraphicsPath.h"

namespace {

// The order of the entries defines what Cell(row, column) means. Member pointers avoid relying on
// how the fields lie in memory.
constexpr float TRurGraphicsMatrix::* Cells[3][3] = {
    {&TRurGraphicsMatrix::m11, &TRurGraphicsMatrix::m12, &TRurGraphicsMatrix::m13},
    {&TRurGraphicsMatrix::m21, &TRurGraphicsMatrix::m22, &TRurGraphicsMatrix::m23},
    {&TRurGraphicsMatrix::m31, &TRurGraphicsMatrix::m32, &TRurGraphicsMatrix::m33},
};

constexpr float TRurGraphicsVector::* Coordinates[3] = {&TRurGraphicsVector::X, &TRurGraphicsVector::Y,
                                                        &TRurGraphicsVector::W};

// Below this the matrix counts as singular.
const float SingularDeterminant = 1E-40f;

// The index of a row or a coordinate, checked.
int CheckedIndex(int index)
{
    // Without this check a bad index would read outside the three-entry tables.
    if (index < 0 || index > 2)
        GenericsDetail::RaiseOutOfRange();
    return index;
}

} // namespace

// This overload returns a copy and so also works on temporaries. The reference overload accepts
// only named vectors, so M(1).V(0) can be read but not assigned to, which would change a copy and
// not the matrix.
float TRurGraphicsVector::V(int index) const& { return this->*Coordinates[CheckedIndex(index)]; }

float& TRurGraphicsVector::V(int index) & { return this->*Coordinates[CheckedIndex(index)]; }

// Indices are not checked here; the callers in this class pass 0 to 2 from loops or through
// CheckedIndex.
float TRurGraphicsMatrix::Cell(int row, int column) const { return this->*Cells[row][column]; }

float& TRurGraphicsMatrix::Cell(int row, int column) { return this->*Cells[row][column]; }

TRurGraphicsVector TRurGraphicsMatrix::M(int row) const { return Row(CheckedIndex(row)); }

void TRurGraphicsMatrix::SetM(int row, const TRurGraphicsVector& value)
{
    // A bad row raises in the first pass, before any element has been written.
    for (int column = 0; column < 3; ++column)
        Cell(CheckedIndex(row), column) = value.V(column);
}

TRurGraphicsMatrix TRurGraphicsMatrix::Identity()
{
    TRurGraphicsMatrix m;
    m.m11 = m.m22 = m.m33 = 1;
    return m;
}

TRurGraphicsMatrix TRurGraphicsMatrix::CreateRotation(float angle)
{
    TRurGraphicsMatrix m = Identity();
    // Since points are rows, the minus sign belongs in m21. A quarter turn takes (1, 0) to (0, 1),
    // from +X towards +Y.
    m.m11 = std::cos(angle);
    m.m12 = std::sin(angle);
    m.m21 = -std::sin(angle);
    m.m22 = std::cos(angle);
    return m;
}

TRurGraphicsMatrix TRurGraphicsMatrix::CreateScaling(float scaleX, float scaleY)
{
    TRurGraphicsMatrix m = Identity();
    // Scaling is about the origin, so order matters: X = 3 scaled by 2 and then moved by 10 gives
    // 16, but moved first it gives 26.
    m.m11 = scaleX;
    m.m22 = scaleY;
    return m;
}

TRurGraphicsMatrix TRurGraphicsMatrix::CreateTranslation(float deltaX, float deltaY)
{
    TRurGraphicsMatrix m = Identity();
    // The offsets sit in the third row, which a point picks up unmultiplied.
    m.m31 = deltaX;
    m.m32 = deltaY;
    return m;
}

float TRurGraphicsMatrix::Determinant() const
{
    // Expands along the first row. When the third column is (0, 0, 1) this comes down to m11*m22 -
    // m12*m21.
    double d = double(m11) * (double(m22) * m33 - double(m32) * m23) - double(m12) * (double(m21) * m33 - double(m23) * m31) +
               double(m13) * (double(m21) * m32 - double(m31) * m22);
    return float(d);
}

TRurGraphicsMatrix TRurGraphicsMatrix::Adjoint() const
{
    // Element (i, j) of the adjugate is the cofactor of (j, i).
    TRurGraphicsMatrix result;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // Wrapping the indices round builds the cofactor's sign into the order of the
            // products. For i = 0 and j = 1 it gives m32*m13 - m33*m12, already negated.
            int r0 = (j + 1) % 3, r1 = (j + 2) % 3, c0 = (i + 1) % 3, c1 = (i + 2) % 3;
            result.Cell(i, j) = float(double(Cell(r0, c0)) * Cell(r1, c1) - double(Cell(r0, c1)) * Cell(r1, c0));
        }
    }
    return result;
}

TRurGraphicsMatrix TRurGraphicsMatrix::Inverse() const
{
    float det = Determinant();
    // The test for not a number has to be separate, because the comparison after it would be false
    // for such a value.
    if (std::isnan(det) || std::fabs(det) < SingularDeterminant)
        return Identity();
    TRurGraphicsMatrix result = Adjoint();
    // Scaling by 2 and 4 has determinant 8 and 4 as the first adjugate element, so m11 becomes 4 /
    // 8 = 0.5.
    double factor = 1.0 / det;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            result.Cell(i, j) = float(result.Cell(i, j) * factor);
    return result;
}

TRurGraphicsMatrix operator*(const TRurGraphicsMatrix& a, const TRurGraphicsMatrix& b)
{
    // The product is gathered in a separate matrix, so assigning it back to one of the operands is
    // fine.
    TRurGraphicsMatrix result;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            double sum = 0;
            for (int k = 0; k < 3; ++k)
                sum += double(a.Cell(i, k)) * b.Cell(k, j);
            result.Cell(i, j) = float(sum);
        }
    }
    return result;
}

TPointF operator*(TPointF point, const TRurGraphicsMatrix& m)
{
    // The third column takes no part and nothing is divided by a W, so the mapping is affine
    // whatever m13, m23 and m33 hold.
    return {float(double(point.X) * m.m11 + double(point.Y) * m.m21 + m.m31),
            float(double(point.X) * m.m12 + double(point.Y) * m.m22 + m.m32)};
}

TRurGraphicsMatrix MatrixIdentity() { return TRurGraphicsMatrix::Identity(); }

TRurGraphicsMatrix MatrixEmpty() { return {}; }

// Empty means every element is exactly zero, which is a default-constructed matrix and not the
// identity. Such a matrix would send every finite point to (0, 0).
bool MatrixIsEmpty(const TRurGraphicsMatrix& matrix) { return matrix == MatrixEmpty(); }

TRurGraphicsMatrix MatrixCreateRotation(float angle) { return TRurGraphicsMatrix::CreateRotation(angle); }

TRurGraphicsMatrix MatrixCreateScaling(float scaleX, float scaleY)
{
    return TRurGraphicsMatrix::CreateScaling(scaleX, scaleY);
}

TRurGraphicsMatrix MatrixCreateTranslation(float deltaX, float deltaY)
{
    return TRurGraphicsMatrix::CreateTranslation(deltaX, deltaY);
}

TPointF MatrixMultiplyPoint(TPointF point, const TRurGraphicsMatrix& matrix) { return point * matrix; }

TRurGraphicsMatrix MatrixMultiply(const TRurGraphicsMatrix& a, const TRurGraphicsMatrix& b) { return a * b; }
