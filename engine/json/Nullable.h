#pragma once
// Nullable<T>: a text, list or map field that remembers whether it was null, so that a record read from JSON
// writes back as it came ("" stays "", null stays null). It is used as the T it is; a value that is null (read
// as null, missing, or never set) and still empty is written as null, and any assignment makes it a value.
//
//   struct Item { engine::json::Nullable<std::string> name; };   // {"name":null} writes back {"name":null}
#include <initializer_list>
#include <type_traits>
#include <utility>

namespace engine::json {

template <class T>
class Nullable : public T {
public:
    Nullable() = default;
    template <class U>
        requires(!std::is_same_v<std::remove_cvref_t<U>, Nullable> && std::is_constructible_v<T, U &&>)
    Nullable(U&& value) : T(std::forward<U>(value)), null_(false) {}
    Nullable(std::initializer_list<typename T::value_type> list) : T(list), null_(false) {}

    template <class U>
        requires(!std::is_same_v<std::remove_cvref_t<U>, Nullable> && std::is_assignable_v<T&, U &&>)
    Nullable& operator=(U&& value) {
        T::operator=(std::forward<U>(value));
        null_ = false;
        return *this;
    }

    // Null when it was never given a value and holds none.
    bool isNull() const { return null_ && this->empty(); }
    void markValue() { null_ = false; }
    void setNull() {
        this->clear();
        null_ = true;
    }
    T& value() { return *this; }
    const T& value() const { return *this; }

private:
    bool null_ = true;
};

namespace detail {
template <class T> struct IsNullable : std::false_type {};
template <class T> struct IsNullable<Nullable<T>> : std::true_type {};
}  // namespace detail

}  // namespace engine::json
