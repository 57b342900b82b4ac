#pragma once

// The load report of a truck ("informe de carga") without its window: the
// waybills the typed numbers name, a stored report read by its number, the
// save of a report and its waybills as one unit of work, and the printed
// report through its template.  Every read keeps to the current company and
// branch.  No dialog opens here; the window tells what comes back.
#include "platform/money/Currency.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace qv::report {
class Report;
class TableConnection;
}  // namespace qv::report

namespace qv::reports {

// One waybill of a load report as the load grid shows it.
struct GuiaInforme {
    int idFactura = 0;
    qint64 numFactura = 0;
    QString remitente, consignatario, destino;
    qv::Currency valor, seguro, flete, porCobrar, alRegreso, pagado, iva;
};

// The six totals of a list (the declared value has none).
struct TotalesInforme {
    qv::Currency seguro, flete, porCobrar, alRegreso, pagado, iva;
};
TotalesInforme totalesInforme(const QList<GuiaInforme> &guias);

// The waybills of the typed numbers: this company's and branch's electronic
// waybills from 2011 on, in number order; a number that names none is left
// out.  A waybill already on another load report than `idInforme` (0 for a
// new report) is not listed: its "La guía 12 ya está en el informe de carga
// 5." goes into `ajenas`.
QList<GuiaInforme> guiasDeNumeros(const QList<qint64> &numeros, int idInforme, QStringList *ajenas = nullptr);

// The number a new report is shown with (report numbers run over the whole
// database); the save takes it, or the next when another user took it.
qint64 numeroInformeMostrado();

// A stored report of the current company and branch, by its number.
struct InformeLeido {
    int idInforme = 0;  // 0: no report of this company has that number
    qint64 numInforme = 0;
    QDateTime fecha;
    int idPermisionario = 0, idCamion = 0, idChofer = 0, idOrigen = 0, idDestino = 0;
    QString cvePermisionario, nomPermisionario, nomChofer, numChofer, cveOrigen, nomOrigen, cveDestino, nomDestino;
    qint64 numCamion = 0;
    QList<GuiaInforme> guias;  // the destination column holds the waybill's city key
};
InformeLeido leeInforme(qint64 numInforme);

struct InformeAGuardar {
    int idInforme = 0;      // 0: a new report
    qint64 numInforme = 0;  // the number shown (a proposal for a new report)
    int idPermisionario = 0, idCamion = 0, idChofer = 0, idOrigen = 0, idDestino = 0;
    QDateTime fecha;
    QList<int> facturas;  // the waybills' ids, in list order
};

struct InformeGuardado {
    int idInforme = 0;  // above 0 when the report was saved
    qint64 numInforme = 0;
    QString error;
};

// Writes the report's header and its waybills in one unit of work (a
// stored report's former waybills removed first): all of it or nothing.
// A new report takes its number inside the unit (the one shown unless
// another user took it meanwhile).  Refused before anything is written: a
// permit holder, truck or driver not of this company, a waybill of another
// company or branch, one already on another load report.
InformeGuardado guardaInforme(const InformeAGuardar &i);

// For tests: answers true on the waybill (0-based, in list order) where the
// save is to fail as the database would.
extern std::function<bool(int guia)> FallaGuardadoInforme;

// The load report `idInforme` on its template "Rep_InfoCarga.rav": one row
// per waybill from the report's rows and the print date "Fechaimp".  The
// connection must outlive the report's runs.
void preparaImpresionInforme(qv::report::Report &reporte, qv::report::TableConnection &filas, int idInforme,
                             const QDate &hoy);

}  // namespace qv::reports
