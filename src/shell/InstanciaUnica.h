#pragma once

#include <QLocalServer>
#include <QString>
#include <functional>

namespace qv::shell {

// One copy of the program per user session, once an administrator is in.
//
// A running copy listens on a local socket named after the fixed
// single-instance class only while one of its company-entry windows exists;
// each of those windows owns a ServidorInstancia.  At start-up a new copy
// looks for that listener: when there is one it sends the activation message
// 0x1400 and ends; otherwise it starts normally (so beside a copy that shows
// only its login window, or a user who went straight to the main menu, a
// second copy runs).  The socket is open to the same user only.

// The fixed class name (at most 63 characters).
inline constexpr const char *ClaseInstanciaUnica = "Quorvanta.EntradaEmpresas";
// The private activation message.
inline constexpr int MensajeActivacion = 0x1400;

// The socket name of this user's session.
QString nombreInstancia();

// The start-up check: true when a running copy listens under the name; it was
// sent the activation message (not awaited, no answer read).
bool avisaInstanciaActiva(const QString &nombre = nombreInstancia());

// The listening side, owned by a company-entry window.  On the activation
// message it calls the handler (by default: restore the application when
// minimised, else bring it to the front).
class ServidorInstancia {
public:
    explicit ServidorInstancia(std::function<void()> alActivar = {}, const QString &nombre = nombreInstancia());
    ~ServidorInstancia();
    ServidorInstancia(const ServidorInstancia &) = delete;
    ServidorInstancia &operator=(const ServidorInstancia &) = delete;

    // False when another copy already listens under the name (that copy
    // keeps the role) or the socket could not be opened.
    bool escuchando() const { return server_.isListening(); }

private:
    QLocalServer server_;
    std::function<void()> alActivar_;
};

}  // namespace qv::shell
