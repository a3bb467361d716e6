#pragma once
// Declared fields. A component lists its fields once, in Fields(FieldVisitor&); the same list
// serves copying (every Ref inside a copied tree is re-pointed at the copy) and the scene dump
// (values are written out by name). Lists, enumerations and nested records are supported.
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/ref.h"
#include "platform/math/math.h"

namespace plat {

class FieldVisitor;

template <class T>
concept HasFields = requires(T& t, FieldVisitor& v) { t.Fields(v); };

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void Visit(const char* name, RefBase& ref) = 0;
    virtual void Visit(const char*, bool&) {}
    virtual void Visit(const char*, long long&) {}
    virtual void Visit(const char*, double&) {}
    virtual void Visit(const char*, std::string&) {}
    virtual void Visit(const char*, Vec2&) {}
    virtual void Visit(const char*, Vec3&) {}
    virtual void Visit(const char*, Vec4&) {}
    virtual void Visit(const char*, Quat&) {}
    virtual void BeginList(const char*, size_t) {}
    virtual void EndList() {}
    virtual void BeginRecord(const char*) {}
    virtual void EndRecord() {}
    // True when the visitor only looks at references; values are then skipped cheaply.
    virtual bool RefsOnly() const { return false; }

    template <class T>
    FieldVisitor& operator()(const char* name, T& value) {
        if constexpr (std::is_base_of_v<RefBase, T>) {
            Visit(name, static_cast<RefBase&>(value));
        } else if constexpr (std::is_same_v<T, bool>) {
            if (!RefsOnly()) Visit(name, value);
        } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
            if (!RefsOnly()) {
                long long v = static_cast<long long>(value);
                Visit(name, v);
                value = static_cast<T>(v);
            }
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!RefsOnly()) {
                double v = value;
                Visit(name, v);
                value = static_cast<T>(v);
            }
        } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, Vec2> ||
                             std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4> ||
                             std::is_same_v<T, Quat>) {
            if (!RefsOnly()) Visit(name, value);
        } else if constexpr (HasFields<T>) {
            BeginRecord(name);
            value.Fields(*this);
            EndRecord();
        } else {
            VisitList(name, value);
        }
        return *this;
    }

private:
    template <class E, class A>
    void VisitList(const char* name, std::vector<E, A>& list) {
        if constexpr (std::is_same_v<E, bool>) {
            // vector<bool> has no references to elements
            if (RefsOnly()) return;
            BeginList(name, list.size());
            for (size_t i = 0; i < list.size(); ++i) {
                bool b = list[i];
                Visit("", b);
                list[i] = b;
            }
            EndList();
        } else {
            BeginList(name, list.size());
            for (E& e : list) (*this)("", e);
            EndList();
        }
    }
};

}  // namespace plat
