#pragma once
// The one shape of an operation that may fail: its value, or the reason why there is none.
// The reason is a sentence the user reads as it stands (Russian, with the system's own
// reason where there is one), so every layer can pass it up unchanged to a message box.
//
//   core::Result<TTeoBlank> loaded = loadTeoBlankFile(path);
//   if (!loaded)
//       app::showMessage(window, loaded.reason(), app::MessageKind::Warning);
//
// A function that gives nothing but success or failure returns core::Result<>.

#include <QString>

#include <utility>
#include <variant>

namespace core {

// The failure side: what went wrong, for the user.
struct Failure {
    QString reason;
};

inline Failure fail(QString reason)
{
    return Failure{std::move(reason)};
}

template <typename T = void>
class [[nodiscard]] Result {
public:
    Result(T value) : m_state(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure) : m_state(std::in_place_index<1>, std::move(failure.reason)) {}

    bool ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return ok(); }

    // The value; only when ok().
    const T& value() const& { return std::get<0>(m_state); }
    T& value() & { return std::get<0>(m_state); }
    T&& value() && { return std::get<0>(std::move(m_state)); }
    const T& operator*() const& { return value(); }
    const T* operator->() const { return &value(); }

    // The reason of a failure; empty when ok().
    QString reason() const { return ok() ? QString() : std::get<1>(m_state); }

private:
    std::variant<T, QString> m_state;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : m_failed(true), m_reason(std::move(failure.reason)) {}

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    QString reason() const { return m_reason; }

private:
    bool m_failed = false;
    QString m_reason;
};

} // namespace core
