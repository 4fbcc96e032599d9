/*
 * Converts colours between text, bytes, floats and HSV, and does the longer quaternion arithmetic.
 * It all works on values passed in, with no shared state. Rotations are built from an axis and an
 * angle, combined by quaternion product and read back as Euler angles. The factor order in Euler()
 * and the matrix terms in EulerAngles() depend on each other, so they must change together.
 */
#include "engine/core/Vector.h"

#include <cstring>

namespace engine {

Color Color::FromHex(const char* hex, Color fallback) {
  if (!hex || hex[0] != '#') return fallback;
  std::size_t n = std::strlen(hex + 1);
  if (n != 6 && n != 8) return fallback;
  int v[4] = {0, 0, 0, 255};
  for (std::size_t i = 0; i < n / 2; ++i) {
    int byte = 0;
    for (int k = 0; k < 2; ++k) {
      // "#FF8000" gives 15 * 16 + 15 = 255, then 8 * 16 + 0 = 128, then 0; alpha keeps its preset
      // 255.
      char c = hex[1 + i * 2 + k];
      int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
      if (d < 0) return fallback;
      byte = byte * 16 + d;
    }
    v[i] = byte;
  }
  return FromBytes(v[0], v[1], v[2], v[3]);
}

Color32 Color32::From(Color c) {
  // Clamping first keeps the product within 0..255, so the byte cast cannot wrap.
  auto ch = [](float f) { return static_cast<std::uint8_t>(RoundToInt<int>(Clamp01(f) * 255.0f)); };
  return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

Color HsvToRgb(float h, float s, float v, float alpha) {
  h = h - std::floor(h);
  s = Clamp01(s);
  v = Clamp01(v);
  if (s == 0) return {v, v, v, alpha};
  float h6 = h * 6.0f;
  // A tiny negative hue can round to exactly 1 above, making h6 = 6; the remainder folds that back
  // to sector 0.
  int sector = static_cast<int>(std::floor(h6)) % 6;
  float f = h6 - std::floor(h6);
  float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (sector) {
    case 0: return {v, t, p, alpha};
    case 1: return {q, v, p, alpha};
    case 2: return {p, v, t, alpha};
    case 3: return {p, q, v, alpha};
    case 4: return {t, p, v, alpha};
    default: return {v, p, q, alpha};
  }
}

void RgbToHsv(Color c, float& h, float& s, float& v) {
  float mx = std::fmax(c.r, std::fmax(c.g, c.b));
  float mn = std::fmin(c.r, std::fmin(c.g, c.b));
  float d = mx - mn;
  v = mx;
  s = mx > 0 ? d / mx : 0;
  // Greys have no hue, and the divisions below would divide by zero.
  if (d <= 0) { h = 0; return; }
  if (mx == c.r) h = (c.g - c.b) / d / 6.0f;
  else if (mx == c.g) h = (2.0f + (c.b - c.r) / d) / 6.0f;
  else h = (4.0f + (c.r - c.g) / d) / 6.0f;
  // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.083, which wraps to 0.917.
  if (h < 0) h += 1.0f;
}

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
  Vector3 n = axis.Normalized();
  float half = deg * kDeg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  // z first, then x, then y: q = qy * qx * qz.
  return AngleAxis(yDeg, {0, 1, 0}) * AngleAxis(xDeg, {1, 0, 0}) * AngleAxis(zDeg, {0, 0, 1});
}

Quaternion Quaternion::Normalized() const {
  float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < 1e-12f) return Identity();
  return {x / m, y / m, z / m, w / m};
}

Vector3 Quaternion::operator*(Vector3 v) const {
  Vector3 u{x, y, z};
  // For a unit quaternion this equals q * v * inverse(q) with fewer multiplications. A 90 degree
  // turn about z takes (1, 0, 0) to (0, 1, 0).
  Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * w + Vector3::Cross(u, t);
}

Vector3 Quaternion::EulerAngles() const {
  // Inverse of q = qy * qx * qz (rotation matrix R = Ry Rx Rz).
  Quaternion q = Normalized();
  float sinX = 2.0f * (q.w * q.x - q.y * q.z);
  sinX = Clamp(sinX, -1.0f, 1.0f);
  float ex, ey, ez;
  // Near x = ±90 the y and z turns share one axis, so only their combination is known; z is set to
  // 0 and y carries it all.
  if (std::fabs(sinX) > 0.9999f) {
    ex = std::copysign(90.0f, sinX);
    ey = Atan2Degrees(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
    ez = 0;
  } else {
    ex = std::asin(sinX) * kRad2Deg;
    ey = Atan2Degrees(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
    ez = Atan2Degrees(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
  }
  // Rounding can lift a tiny negative angle to 360 itself; the second test keeps the range below
  // 360.
  auto wrap = [](float a) { a = Repeat(a, 360.0f); return a >= 360.0f ? 0.0f : a; };
  return {wrap(ex), wrap(ey), wrap(ez)};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = Clamp01(t);
  float d = Dot(a, b);
  // q and -q are the same rotation; flipping one end makes the blend take the shorter way round.
  if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
  // Here sin(th) is close to zero and the weights below would lose precision, so a normalized
  // straight blend stands in.
  if (d > 0.9995f) {
    Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    return r.Normalized();
  }
  float th = std::acos(d), s = std::sin(th);
  float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

}  // namespace engine
