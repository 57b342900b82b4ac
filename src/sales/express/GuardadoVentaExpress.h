#pragma once

#include "data/Tfunc.h"
#include "platform/money/Currency.h"
#include "platform/money/Rate.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

namespace qv::db {
class Connection;
}

// The express sales register without a window: a month of customer invoices
// issued elsewhere, read back from the books, each new row saved as an
// invoice with one line and its journal entry in a unit of work of its own,
// deleted, and written to a workbook.
namespace qv::sales {

// One invoice of the month's grid.
struct FilaVentaExpress {
    int idFactura = 0;  // the saved invoice; 0 while the row is new
    QString numFacturaTexto;
    qint64 numFactura = 0;
    int dia = 0;
    int idCliente = 0, numCliente = 0, idRFC = 0;
    QString nomCliente;
    int idCuentaIngreso = 0, idCtaIVA = 0;
    QString nomIngreso;
    QString tieneIVA;  // "Sí" or "No"
    bool exenta = false, tieneRetencion = false;
    bool cancelada = false;  // the customer "CANCELADA": a number cancelled, no amounts
    Currency porcIVA;        // percent: 16 for 16 %
    Rate porcRetIVA;
    Currency porcRetISR;
    Currency subtotal, iva, retIVA, retISR, total;
    Currency ieps;  // a fuel-station invoice's, as the month reads it back; a stamped sale's
    Currency porcIEPS;
    // A sale booked in dollars: its amounts in dollars, the header in that
    // currency at its rate, the customer's dollar account charged the total
    // and its fluctuation account the difference to pesos; the other
    // movements in pesos.  Empty: the month's currency (pesos).
    QString tipoMoneda;
    Currency tipoCambio;
    QString uuid;   // the fiscal folio of a stamped invoice read from its file
    QString serie;  // as stored, for the stamped-file register's grid and report

    bool guardada() const { return idFactura > 0; }
    bool enDolares() const { return tipoMoneda == QStringLiteral("Dólares"); }
    // What the row is booked at in pesos: a dollar row's amounts each at its
    // rate, at cents, as its entry takes them; a peso row's total.
    Currency totalEnPesos() const;
    bool conIVA() const;
};

// What every row of the month is saved with.
struct MesVentaExpress {
    int idEmpresa = 0, idSucursal = 0;
    int ejercicio = 0, mes = 0;
    QString serie;
    int ejAprobacion = 0, numAprobacion = 0;
    int idMoneda = 0;  // "Pesos"
    // The month's listing also takes the sales of customers billed in this
    // currency ("Dólares"), each row in its own currency: the stamped-file
    // register books them in dollars.  0: the month's currency alone.
    int idMonedaDolares = 0;
    int idCtaAnticiposIVA = 0, idCtaAnticiposISR = 0;
    // "IEPS" of "IMPUESTOS POR PAGAR": the fuel-station register's; looked up
    // by the save for a sale with IEPS when 0.
    int idCtaIEPS = 0;
    QString clasificacion = QStringLiteral("Servicios");  // the month's invoices: "Bienes" for fuel
    QString usuario;
};

struct FacturaCombustible;
struct VentaCFDI;

// A stamped sale read from its file as a row of the register, booked to the
// income subaccount chosen and its IVA subaccount: its number (0 for a
// folio-less file, numbered inside the save), date, customer, UUID and
// amounts (the subtotal less the discount, so that the total adds up, and
// its IEPS).  A sale of another month is refused: the reason in `motivo`,
// and false.
bool filaDeVentaCFDI(const VentaCFDI &v, const MesVentaExpress &m, int idCuentaIngreso, const QString &nomIngreso,
                     int idCtaIVA, FilaVentaExpress &fila, QString &motivo);

// A row read in dollars booked in pesos: subtotal, IVA, retentions and IEPS
// each multiplied by the exchange rate and rounded once to cents, and the
// total what they add up to.  A rate not above 0 is refused ("Debe capturar
// el tipo de cambio. "), and so is a row whose total is not subtotal + IVA +
// IEPS − retentions; the row is then untouched.
bool convierteFilaAPesos(FilaVentaExpress &fila, Currency tipoCambio, QString &motivo);

// The checks of a new row with a total before the save writes anything,
// each sentence ending "Fila = " + row + ". "; empty when it passes.
// diasMes: the days of the month loaded; sinPorcIVA: no IVA rate chosen.
QString revisaCapturaVentaExpress(const FilaVentaExpress &f, int fila, int diasMes, bool sinPorcIVA);

// What keeps the last row of the grid from taking a new row below it (the
// sentences in the order the clerk reads them); empty when it may.
QString revisaFilaNuevaVentaExpress(const FilaVentaExpress &f, int diasMes, bool sinPorcIVA);

class GuardadoVentaExpress {
public:
    explicit GuardadoVentaExpress(const MesVentaExpress &m) : m_(m) {}

    // What a row needs before it is written (the RFC and the IVA subaccount
    // of a row with IVA, the customer's currency); empty when it may be
    // saved.  `fila` is the row's number in the messages.
    QString Revisa(const FilaVentaExpress &f, int fila);

    // Saves a new row in one unit of work, as every sales invoice is saved
    // (guardaFactura): the invoice, its line and its entry (customer cargo,
    // income, IVA and IEPS abonos, withholding cargos) under one movement
    // number, the entry "CDO" numbered with the invoice.  A row in dollars
    // finds or opens the customer's dollar and fluctuation accounts inside
    // the same unit; its entry balances in pesos.  A cancelled number is the
    // invoice alone, in zeros, state "Cancelado".  False with the
    // database's texts in Mensaje, and nothing written.
    bool Guarda(FilaVentaExpress &f);

    // Saves a fuel-station invoice in one unit of work, through guardaFactura
    // as well: its header (goods, with the IEPS), one line per line with an
    // amount, each with the product named like its income's fixed name, and
    // one entry for the whole invoice under one movement number (customer
    // cargo; income, IVA and IEPS abonos; withholding cargos).  A cancelled
    // one is the header alone, in zeros.  The checks
    // (revisaFacturaCombustible) come first.  False with the reason in
    // Mensaje, and nothing written.
    bool GuardaCombustible(FacturaCombustible &f);

    // Deletes a saved invoice with its entry; false with the database's text.
    bool Elimina(int idFactura);

    QString Mensaje;

private:
    struct Cliente {
        int idMoneda = 0, idCuenta = 0;
    };
    int idMonedaFila(const FilaVentaExpress &f);
    const Cliente &cliente(int idCliente);
    bool escribe(FacturaCombustible &f, int idCuentaCliente);

    MesVentaExpress m_;
    int idDolares_ = -1;  // read once, for the first row in dollars
    QHash<int, Cliente> clientes_;
    // Read once for the save, not once per invoice: the parties' snapshot of
    // the headers and the currencies' symbols of the totals in words.
    Tfunc::InstantaneasFactura instantaneas_;
    QHash<QString, QString> simbolos_;
    const QString &simbolo(const QString &moneda);
    QHash<QString, int> productos_;  // a fuel line's product by its income's fixed name
};

// The month's customer invoices in pesos (and, with idMonedaDolares, in
// dollars, each row with its currency and rate) of the month's
// classification, in number order, with their first line's income account,
// in one query.  The series and UUID only when asked for (the stamped-file
// register shows them; the month grid does not).
enum class SerieYUUID { Omitidos, Leidos };
QVector<FilaVentaExpress> cargaMesVentaExpress(db::Connection &c, const MesVentaExpress &m,
                                               SerieYUUID serieYUUID = SerieYUUID::Omitidos);

// The month's grid as a workbook: two heading rows, the column titles, one
// row per invoice and a totals row under the amount columns.
struct LibroVentaExpress {
    QString empresa;  // the company's short name
    QDate impresion;
    int ejercicio = 0, mes = 0;
    QList<FilaVentaExpress> filas;

    // "REGISTRO VENTAS. EXPRESS JUNIO 2026 DEMO.xlsx"
    QString NombreArchivo() const;
    // Raises qv::report::ReportError when the file cannot be written.
    void Escribe(const QString &archivo) const;
    // The stamped-file register's report: series, number, UUID, date,
    // customer, income, the seven amounts of each row and its currency ("M.N."
    // or "Dlls"; a cancelled one "CANCELADO - " before its customer, its
    // amounts 0.00), then a totals row per currency ("TOTALES" for pesos,
    // "TOTALES DÓLARES"); an empty month leaves one empty row and no totals.  `textos` holds
    // each row's series, number, UUID and date as the grid shows them.
    void EscribeReporteXML(const QString &archivo, const QList<QStringList> &textos) const;
};

}  // namespace qv::sales
