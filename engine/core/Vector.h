/*
 * Defines the plain value types for geometry and colour, copied freely and owning nothing. Most
 * arithmetic is inline here, while the longer colour and quaternion conversions are declared here
 * and defined in Vector.cpp. Vector2 and Vector3 convert into each other implicitly, so positions
 * pass between 2D and 3D code without casts. Equality differs by type: some compare within a
 * tolerance, others exactly, which matters when a value is used to detect change.
 */
#pragma once
// Small value types: 2-, 3- and 4-component vectors, colours, quaternions, rectangles.
// 32-bit floats, as the widgets' arithmetic expects.
#include <cmath>
#include <cstdint>

#include "engine/core/Numeric.h"

namespace engine {

// A default vector is zero. Division does not check for a zero divisor; Normalized() is the form
// that copes with zero length.
struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Component-wise product.
  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  // Cheaper than Magnitude(), as it needs no square root; enough for comparing lengths.
  float SqrMagnitude() const { return x * x + y * y; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  // Unit vector; zero for a vector of length <= 1e-5.
  Vector2 Normalized() const { float m = Magnitude(); return m > 1e-5f ? *this / m : Vector2{}; }
  static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
  // t is clamped, so the result stays between the ends: t = 1.5 gives b, not a point beyond it.
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) { t = Clamp01(t); return a + (b - a) * t; }
  // Equal when the squared distance is below 1e-10.
  friend bool operator==(Vector2 a, Vector2 b) { return (a - b).SqrMagnitude() < 1e-10f; }
};
constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // A 2D point lands on the z = 0 plane.
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the toolkit's
  // Drops z without a cast, so converting to Vector2 and back loses the depth.
  constexpr operator Vector2() const { return {x, y}; }     // NOLINT
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  // Component-wise product, not a dot or cross product: (1, 2, 3) and (2, 2, 2) give (2, 4, 6).
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
  float SqrMagnitude() const { return x * x + y * y + z * z; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  // Lengths up to 1e-5 give the zero vector instead of a division by almost nothing, so the result
  // is not always of unit length.
  Vector3 Normalized() const { float m = Magnitude(); return m > 1e-5f ? *this / m : Vector3{}; }
  static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Order matters: x cross y is +z, and swapping the arguments flips the sign. Quaternion's vector
  // rotation relies on this.
  static Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) { t = Clamp01(t); return a + (b - a) * t; }
  // Vectors closer than about 1e-5 count as equal. Such equality is not transitive, so it does not
  // suit hashing or keys.
  friend bool operator==(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude() < 1e-10f; }
};
constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  // Exact comparison per component, unlike the tolerance of Vector2 and Vector3.
  friend bool operator==(const Vector4&, const Vector4&) = default;
};

// Colour with float channels 0..1.
struct Color {
  // Alpha starts at 1, so a default colour is opaque black, not transparent.
  float r = 0, g = 0, b = 0, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  // Scales alpha along with the other channels: White() * 0.5f is half transparent too. Use
  // WithAlpha() afterwards to keep the opacity.
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  // Sums are not clamped and may leave 0..1; Color32::From clamps when converting to bytes.
  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  // Blends through differences that may be negative in between, which is why subtraction must not
  // clamp. Alpha is blended as well.
  static Color Lerp(Color x, Color y, float t) { t = Clamp01(t); return x + (y - x) * t; }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  // 0..255 per channel (halves to even, clamped).
  static Color FromBytes(int r, int g, int b, int a = 255) { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
  // From "#RRGGBB" or "#RRGGBBAA"; `fallback` when the text is not one.
  static Color FromHex(const char* hex, Color fallback = {1, 1, 1, 1});
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  // Black with zero alpha, so blending from it to an opaque colour passes through darker shades.
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // Equal when the squared distance is below 1e-10.
  friend bool operator==(Color x, Color y) {
    // Alpha counts in the distance, so colours differing just in opacity are not equal.
    Color d = x - y;
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f;
  }
};

// Colour with byte channels.
struct Color32 {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
  // Channel = round-half-even(clamp01(c) * 255).
  static Color32 From(Color c);
  // Color32::From brings back the same bytes, since 128 / 255 * 255 rounds to 128 again.
  Color ToColor() const { return Color::FromBytes(r, g, b, a); }
  friend bool operator==(const Color32&, const Color32&) = default;
};

// HSV <-> RGB, all in 0..1; hue wraps.
Color HsvToRgb(float h, float s, float v, float alpha = 1);
// Writes the results into h, s and v and drops alpha. Greys give hue 0, and black also gives
// saturation 0.
void RgbToHsv(Color c, float& h, float& s, float& v);

struct Quaternion {
  // The default is the identity rotation, not four zeros.
  float x = 0, y = 0, z = 0, w = 1;
  static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
  // Rotation by Euler angles in degrees, applied z, then x, then y.
  static Quaternion Euler(float xDeg, float yDeg, float zDeg);
  // Takes the components as degrees about x, y and z, so it accepts what EulerAngles() returns.
  static Quaternion Euler(Vector3 deg) { return Euler(deg.x, deg.y, deg.z); }
  // The axis need not be of unit length, as it is normalized first. 90 degrees about z gives about
  // (0, 0, 0.707, 0.707).
  static Quaternion AngleAxis(float deg, Vector3 axis);
  // Euler angles in degrees (each in [0, 360)), the inverse of Euler().
  Vector3 EulerAngles() const;
  // Negating the vector part reverses the turn; for other lengths the result would also need
  // dividing by the squared length.
  Quaternion Inverse() const { return {-x, -y, -z, w}; }  // unit quaternions only
  Quaternion Normalized() const;
  // Hamilton product: (a * b) * v equals a * (b * v), so the right-hand rotation acts first. It
  // does not commute.
  Quaternion operator*(const Quaternion& q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
            w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  Vector3 operator*(Vector3 v) const;
  // For unit quaternions the absolute value is the cosine of half the angle between the rotations,
  // so 1 means the same rotation.
  static float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // Expects unit quaternions; t is clamped to 0..1 and the shorter way round is taken.
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  // Same rotation (q and -q included) within float tolerance.
  friend bool operator==(const Quaternion& a, const Quaternion& b) { return std::fabs(Dot(a, b)) > 1.0f - 1e-6f; }
};

// Axis-aligned rectangle: position is the minimum corner.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 position() const { return {x, y}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
  // Stores sizes, not corners: (2, 3, 10, 8) becomes position (2, 3) and size (8, 5).
  static constexpr Rect MinMax(float xmin, float ymin, float xmax, float ymax) { return {xmin, ymin, xmax - xmin, ymax - ymin}; }
  // Inclusive of the minimum edges, exclusive of the maximum ones (negative sizes handled).
  bool Contains(Vector2 p) const {
    // Sorting the edges handles negative sizes: x = 10 with width -4 covers 6 up to, but not
    // including, 10.
    float x0 = std::fmin(x, x + width), x1 = std::fmax(x, x + width);
    float y0 = std::fmin(y, y + height), y1 = std::fmax(y, y + height);
    return p.x >= x0 && p.x < x1 && p.y >= y0 && p.y < y1;
  }
  // Strict comparisons, so rectangles that merely share an edge do not overlap.
  bool Overlaps(const Rect& o) const { return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax(); }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
