/*
 * Finds an invoice by series and number, shows it in a memo and keeps the related invoices in a
 * grid. The shared query yields a FacturaEncontrada, and that plain copy feeds both the memo and
 * the grid, so neither reads the query after it is closed. An idFactura of 0 means nothing was
 * found, and both the memo lines and the added row test for it. The grid has its heading in row 0,
 * and a single blank data row stands for an empty list; the functions that add a found invoice and
 * remove ticked rows rely on that form.
 */
#include "documents/CFDIRelacionado.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tqry.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grid.h"
#include "documents/FormatosFactura.h"

#include <QPlainTextEdit>

namespace qv::documents {

namespace {
// Blanks the hidden columns too, because agregaFilaRelacionada takes row 1 as free only when
// columns 1 to 8 hold no text.
void filaRelacionadaEnBlanco(qv::ui::Grid *g) {
    g->setRowCount(2);
    g->setFixedRows(1);
    for (int c = 0; c < g->colCount(); ++c) g->setCell(c, 1, QString());
    g->addCheckBox(0, 1, false);
}
}  // namespace

int numeroDeFacturaRelacionada(const QString &texto) {
    bool ok = false;
    // Trimmed for the conversion only: " 12 " gives 12, while the error carries the text as typed.
    // An empty text fails; zero and negative numbers pass.
    const int n = texto.trimmed().toInt(&ok);
    if (!ok) throw qv::TextConversionError(texto, QStringLiteral("'%1' no es un valor entero válido.").arg(texto));
    return n;
}

qv::db::Query &abreFacturaPorFolio(const QString &serie, qint64 numero, bool esElectronica) {
    qv::db::Query &q = qry->FacturasCteNum;
    // The query object is shared, so an earlier result is closed before the new values are bound.
    // The next call replaces the rows behind the returned reference.
    q.close();
    q.bind(QStringLiteral("pNumFactura"), numero);
    q.bind(QStringLiteral("pEsElectronica"), esElectronica);
    q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("pSerie"), serie);
    q.open();
    return q;
}

FacturaEncontrada buscaFacturaRelacionada(const QString &serie, int numero, bool esElectronica) {
    // Rows of another company are passed over here even though the company is also bound in the
    // query; the first row that matches is the one used.
    qv::db::Query &q = abreFacturaPorFolio(serie, numero, esElectronica);
    while (!q.eof() && q.field(QStringLiteral("idempresa")).asInteger() != dbmAdministrativo->IDEmpresa) q.next();
    FacturaEncontrada f;
    if (!q.eof()) {
        const auto t = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asString().trimmed(); };
        f.idFactura = q.field(QStringLiteral("idfactura")).asInteger();
        f.uuid = t("uuid");
        f.folio = t("numfaccomp");
        f.idCliente = q.field(QStringLiteral("idcliente")).asInteger();
        f.cliente = t("rfccliente") + QLatin1Char(' ') + t("nomclientecte");
        f.total = conMascara(q.field(QStringLiteral("totalpagar")).asCurrency());
        f.fecha = q.field(QStringLiteral("fechafactura")).asDate().toString(QStringLiteral("dd/MM/yyyy"));
        f.estatus = t("estadofactura");
    }
    // The values are already copied into f, so closing loses nothing and leaves the shared query
    // free for the next look-up.
    q.close();
    return f;
}

QStringList lineasFacturaRelacionada(const FacturaEncontrada &f, bool conEstatus) {
    if (f.idFactura <= 0) return {};
    QStringList l{QStringLiteral("Factura: ") + f.folio, QStringLiteral("Cliente: ") + f.cliente,
                  QStringLiteral("Total: ") + f.total, QStringLiteral("Fecha: ") + f.fecha,
                  QStringLiteral("UUID: ") + f.uuid};
    if (conEstatus) l << QStringLiteral("Estatus: ") + f.estatus;
    return l;
}

QString avisoOtroClienteRelacionado(int idEncontrado, int idCliente) {
    // An id of 0 on either side means the customer is not known and gives no warning: 0 and 15
    // stay silent, 12 and 15 warn.
    if (idEncontrado > 0 && idCliente > 0 && idEncontrado != idCliente)
        return QStringLiteral("El cliente de la factura que se va a reemplazar y la nueva debe ser el mismo");
    return {};
}

void muestraFacturaRelacionada(QPlainTextEdit *memo, const FacturaEncontrada &f, bool conEstatus, int idCliente) {
    memo->clear();
    for (const QString &l : lineasFacturaRelacionada(f, conEstatus)) memo->appendPlainText(l);
    if (const QString aviso = avisoOtroClienteRelacionado(f.idCliente, idCliente); !aviso.isEmpty())
        qv::ui::message(aviso);
}

void preparaGridRelacionados(qv::ui::Grid *g) {
    static const char *const titulos[] = {"",      "Factura",        "UUID",      "Cliente",        "Fecha",
                                          "Total", "Estado Factura", "IDFactura", "CveTipoRelacion"};
    // Seven widths for nine columns: the two hidden ones have none, hence the size test in the
    // loop below.
    static const int anchos[] = {25, 90, 230, 270, 80, 90, 95};
    g->clear();
    g->setColCount(RelColumnas);
    g->setRowCount(2);
    g->setFixedRows(1);
    g->setFixedCols(1);
    g->setRowHeight(0, 28);
    for (int c = 0; c < RelColumnas; ++c) {
        g->setCell(c, 0, QString::fromUtf8(titulos[c]));
        if (c < int(std::size(anchos))) g->setColWidth(c, anchos[c]);
        g->setColHidden(c, c >= RelIDFactura);
    }
}

void agregaFilaRelacionada(qv::ui::Grid *g, const FacturaEncontrada &f, const QString &cveTipoRelacion) {
    if (f.idFactura <= 0) return;
    if (g->colCount() < RelColumnas) g->setColCount(RelColumnas);
    int fila = -1;
    // Two rows are the heading and one data row, the only case in which that row can be the blank
    // placeholder. Column 0 is not tested because it holds the check box.
    if (g->rowCount() == 2) {
        bool vacia = true;
        for (int c = 1; c < RelColumnas && vacia; ++c) vacia = g->cell(c, 1).trimmed().isEmpty();
        if (vacia) fila = 1;
    }
    if (fila < 0) {
        fila = g->addRow();
        g->addCheckBox(0, fila, false);
    } else if (!g->hasCheckBox(0, fila)) {
        g->addCheckBox(0, fila, false);
    }
    // The eight values go to columns 1 to 8, so their order must follow ColumnaRelacionado.
    g->setRow(fila,
              {f.folio, f.uuid, f.cliente, f.fecha, f.total, f.estatus, QString::number(f.idFactura), cveTipoRelacion},
              1);
}

void quitaFilasRelacionadasMarcadas(qv::ui::Grid *g) {
    // Runs from the bottom up because a removal shifts the rows below it: with rows 2 and 3
    // ticked, 3 goes first and then 2, whereas going down would skip the old row 3.
    for (int r = g->rowCount() - 1; r >= 1; --r)
        if (g->hasCheckBox(0, r) && g->isChecked(0, r)) g->removeRowAt(r);
    if (g->rowCount() < 2) filaRelacionadaEnBlanco(g);
    g->setFixedRows(1);
}

void agregaFilasRelacionadasGuardadas(qv::ui::Grid *g, int idFactura) {
    qv::db::Query r(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT idfacturarel, numfaccomp, uuid, fechafactura, totalpagar, rfccliente, "
                                   "nomcliente, estadofactura, cvetiporelacion FROM vista_facturas_cfdi_relacionados "
                                   "WHERE idfactura = :f ORDER BY idfacturacfdirel"));
    r.bind(QStringLiteral("f"), idFactura);
    r.open();
    const auto t = [&r](const char *c) { return r.field(QString::fromLatin1(c)).asString(); };
    for (; !r.eof(); r.next()) {
        // Adds a new row for each record and does not look for a blank first row, unlike
        // agregaFilaRelacionada.
        const int k = g->addRow();
        g->addCheckBox(0, k, false);
        g->setRow(k,
                  {t("numfaccomp"), t("uuid"), t("rfccliente") + QLatin1Char(' ') + t("nomcliente"),
                   r.field(QStringLiteral("fechafactura")).asDate().toString(QStringLiteral("dd/MM/yyyy")),
                   conMascara(r.field(QStringLiteral("totalpagar")).asCurrency()), t("estadofactura"),
                   t("idfacturarel"), t("cvetiporelacion")},
                  1);
    }
}

}  // namespace qv::documents
