#pragma once

#include <QString>

#include <stdexcept>

namespace qv::importacion {

// A cell a routine could not read (a number or a date that is none): the
// record is refused with this text.
class CeldaInvalida : public std::runtime_error {
public:
    explicit CeldaInvalida(const QString &texto) : std::runtime_error(texto.toStdString()), texto_(texto) {}
    const QString &texto() const { return texto_; }

private:
    QString texto_;
};

}  // namespace qv::importacion
