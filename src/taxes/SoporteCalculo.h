#pragma once
// "Soporte del cálculo": the tax windows (IVA, ISR, IETU, salary credits) open
// one of the two support windows, leave it modeless in front of themselves and
// get it back when it closes.  The caller passes its key ("REPORTE IVA",
// "REPORTE ISR", "REPORTE IETU", "REPORTE CREDITO SSINFO") and, when it wants
// to be shown again, itself as the hand-back.

#include <QDate>
#include <QString>

#include <utility>

class QWidget;

namespace qv::db {
class Query;
}

namespace qv::taxes {

// What a support window calls when it closes, for the key it was opened with.
class RegresoSoporte {
public:
    virtual ~RegresoSoporte() = default;
    virtual void regresaDeSoporte(const QString& origen) = 0;
};

// Support of the cash-flow income statement (payments by bank and payment form).
// Returns the window shown, owned by `llamador`.
QWidget* abreSoporteEdoResultados(QWidget* llamador, const QString& origen, RegresoSoporte* regreso);

// Support of the IVA collected and paid.
QWidget* abreSoporteIVA(QWidget* llamador, const QString& origen, RegresoSoporte* regreso);

// The dates of a year and month range: the first day of its first month and
// the first day after its last month.
std::pair<QDate, QDate> rangoPeriodoSoporte(int ejercicio, int mesIni, int mesFin);

// Opens one of the support listings for the year and month range of the
// current company (and branch, when the query asks for it); `completa` reads
// the whole result at once, for listings walked in one pass.
void abrePeriodoSoporte(qv::db::Query &q, int ejercicio, int mesIni, int mesFin, bool conSucursal,
                        bool completa = false);

}  // namespace qv::taxes
