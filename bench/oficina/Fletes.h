#pragma once

// The freight desk of a clerk of the office load: waybills of the demo
// sender with their carta porte, saved through the waybill's save under the
// folio the window shows (the firm's invoice series, which the invoice
// clerks number too) and stamped right after through the waybill's stamping
// road by the demo provider, with the window's settings read from the
// firm's folio row; a waybill left unstamped is sent again as the window's
// "Timbrar" sends it.
#include "bench/oficina/Tesoreria.h"

#include <QString>

#include <memory>
#include <random>

namespace oficina {

class Fletes {
public:
    Fletes();
    ~Fletes();

    // The demo sender, the accounts and the catalogue rows of a waybill, and
    // the stamping settings; `programa` holds the certificate and key and
    // its "FAC" the stamped files.  False with why.
    bool prepara(const QString &programa, QString &porque);

    // "guia" once saved; stamped, or `aviso` says it stayed unstamped.
    Tesoreria::Hecho guia(std::mt19937 &azar, int &reintentos);

    // The recovery action on a waybill saved without its stamp: the
    // stamping road again, which records a stamp waiting in its file or
    // sends the sealed document again.  The UUID, or empty with `porque`.
    QString timbra(int idFactura, QString &porque);

private:
    struct Datos;
    std::unique_ptr<Datos> d_;
};

}  // namespace oficina
