#pragma once

// The purchases of a clerk of the office load that come on paper or in a
// supplier's CFDI: express purchases (the express window reading one to
// three CFDI files into its grid and saving them under the month's entry),
// supplier invoices read from one CFDI in the supplier-invoice window, and
// petty-cash reimbursements of two or three receipts in this month.  The
// CFDI files are written by the clerk in its own folder, half of them
// without folio, so the windows propose numbers that another clerk may take
// first; every clerk buys from the same demo supplier and reimburses in the
// same month, so two of them meet there at once.
#include "bench/oficina/Tesoreria.h"

#include <QString>

#include <memory>
#include <random>

namespace oficina {

class Compras {
public:
    Compras();
    ~Compras();

    // The accounts of the demo firm and the clerk's folder for its CFDI
    // files; false with why.
    bool prepara(const QString &carpeta, unsigned semilla, QString &porque);

    // "compra express", "factura proveedor cfdi", "caja chica".
    Tesoreria::Hecho express(std::mt19937 &azar);
    Tesoreria::Hecho facturaCFDI(std::mt19937 &azar);
    Tesoreria::Hecho cajaChica(std::mt19937 &azar);

private:
    struct Datos;
    std::unique_ptr<Datos> d_;
};

}  // namespace oficina
