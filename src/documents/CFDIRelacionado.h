#pragma once

#include <QString>
#include <QStringList>

class QPlainTextEdit;
namespace qv::ui {
class Grid;
}
namespace qv::db {
class Query;
}

namespace qv::documents {

// The related CFDI of an invoice or a waybill ("CFDI RELACIONADOS") and the
// replacing invoice of a cancellation ("MOTIVO CANCELACIÓN"): both windows
// find an invoice of the company by series and number and keep the related
// ones in a grid whose rows each carry the relation type chosen when they
// were added.

// The invoice a look-up found; ids 0 and empty texts when none.
struct FacturaEncontrada {
    int idFactura = 0, idCliente = 0;
    QString uuid, folio, cliente, total, fecha, estatus;
};

// The number typed for a look-up: the platform's conversion error when it is
// not a whole number (the look-up then changes nothing).
int numeroDeFacturaRelacionada(const QString &texto);

// The shared look-up of the company's invoices by series and number
// (qry->FacturasCteNum), opened on them; its rows are the caller's to read
// and close.
qv::db::Query &abreFacturaPorFolio(const QString &serie, qint64 numero, bool esElectronica);

// Series and numbers are each company's: another company's invoice of the
// firm is never related nor replaced.
FacturaEncontrada buscaFacturaRelacionada(const QString &serie, int numero, bool esElectronica);

// The memo's lines of a found invoice ("Factura: ", "Cliente: ", "Total: ",
// "Fecha: ", "UUID: " and, with `conEstatus`, "Estatus: "); none when none
// was found.
QStringList lineasFacturaRelacionada(const FacturaEncontrada &f, bool conEstatus);

// The warning when the invoice found is another customer's; empty otherwise.
QString avisoOtroClienteRelacionado(int idEncontrado, int idCliente);

// What the windows do with a look-up: the memo gets the found invoice's lines
// (emptied when none), then the customer warning is shown when it applies
// (a warning only: the invoice stays chosen).
void muestraFacturaRelacionada(QPlainTextEdit *memo, const FacturaEncontrada &f, bool conEstatus, int idCliente);

// Grid columns: 0 check box, 1 folio, 2 UUID, 3 customer, 4 date, 5 total,
// 6 state, 7 invoice id (hidden), 8 relation key (hidden).
enum ColumnaRelacionado { RelFolio = 1, RelUUID = 2, RelIDFactura = 7, RelCveTipoRelacion = 8, RelColumnas = 9 };
void preparaGridRelacionados(qv::ui::Grid *g);
// The found invoice into the only row when it is still empty, else into a
// new row; the same invoice may be added more than once.
void agregaFilaRelacionada(qv::ui::Grid *g, const FacturaEncontrada &f, const QString &cveTipoRelacion);
// Removes the ticked rows; an emptied grid keeps one blank row.
void quitaFilasRelacionadasMarcadas(qv::ui::Grid *g);
// Appends the related CFDI a saved invoice or waybill keeps (one read), in
// the order they were recorded, each with its relation key and an unticked
// box, so a loaded row is removed as a captured one is.
void agregaFilasRelacionadasGuardadas(qv::ui::Grid *g, int idFactura);

}  // namespace qv::documents
