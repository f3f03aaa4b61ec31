#pragma once
// How a record declares its JSON members: once, for reading and writing alike.
//
//     struct BlobInfo {
//         int size = 0;
//         std::vector<Vector3> positions;
//         template <class V> void Fields(V& v) { v("size", size); v("positions", positions); }
//     };
//
// Members are written in the order they are declared here. A field may be bool, any
// integer or enum, float, double, std::string, another record, std::vector of any of
// these, or std::map from std::string to any of these. Types that cannot carry a member
// (engine math types below, outside structs) get a free `JsonFields(V&, T&)` instead.
#include "engine/core/Math.h"

namespace blob {

template <class V> void JsonFields(V& v, Vector2& p) { v("x", p.x); v("y", p.y); }
template <class V> void JsonFields(V& v, Vector3& p) { v("x", p.x); v("y", p.y); v("z", p.z); }
template <class V> void JsonFields(V& v, Vector4& p) { v("x", p.x); v("y", p.y); v("z", p.z); v("w", p.w); }
template <class V> void JsonFields(V& v, Quaternion& q) { v("x", q.x); v("y", q.y); v("z", q.z); v("w", q.w); }
template <class V> void JsonFields(V& v, Color& c) { v("r", c.r); v("g", c.g); v("b", c.b); v("a", c.a); }

// A record is a type with a Fields member or a JsonFields overload for the visitor V.
template <class T, class V>
concept JsonRecordFor = requires(T& t, V& v) { t.Fields(v); } || requires(T& t, V& v) { JsonFields(v, t); };

template <class V, class T> void VisitJsonFields(V& v, T& record) {
    if constexpr (requires { record.Fields(v); }) record.Fields(v);
    else JsonFields(v, record);
}

}  // namespace blob
