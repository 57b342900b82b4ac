/*
 * Extends the database fixture with the ids a waybill needs and with helpers to write waybills and
 * to turn grids into text. SetUp looks up the currency and the cities and creates the customers;
 * guia() relies on those ids, so it can only be called afterwards. The id it returns can be handed
 * to exec() to alter the stored row. Tests run their form and compare what filas() gives, one line
 * per row with cells parted by bars.
 */
#pragma once

// What the freight report tests share: a sender, an addressee and a third
// customer of their own, the demo cities, and waybills written through the
// waybill wrapper.
#include "platform/db/Query.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Grid.h"
#include "tests/data/TfuncFixture.h"
#include "tests/reports/EstadosSoporte.h"
#include "tests/support/ScriptedDialogs.h"

#include <QDate>
#include <QTableView>

namespace qv::test::estados {

class GuiasDb : public qv::test::TfuncDb {
protected:
    void SetUp() override {
        TfuncDb::SetUp();
        if (IsSkipped()) return;
        dbm().RazonSocial = QStringLiteral("Fletes Demo, S.A. de C.V.");
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
        pesos = f().IDMonedaPorTipo(QStringLiteral("Pesos"));
        remitente = altaCliente(f(), 9501, "REMITENTE NORTE", pesos, "REM010101AB1");
        destinatario = altaCliente(f(), 9502, "DESTINATARIO SUR", pesos, "DES010101AB1");
        otro = altaCliente(f(), 9503, "OTRO REMITENTE", pesos, "OTR010101AB1");
        gdl = int(uno(QStringLiteral("SELECT idciudad FROM ciudades WHERE idempresa = 1 AND claveciudad = 'GDL'")));
        mty = int(uno(QStringLiteral("SELECT idciudad FROM ciudades WHERE idempresa = 1 AND claveciudad = 'MTY'")));
        ASSERT_GT(gdl, 0);
    }
    // The scripted dialogs are released before the base takes down its own state.
    void TearDown() override {
        dlg.reset();
        TfuncDb::TearDown();
    }
    // The statement has to name its parameter :f, the only one bound here.
    void exec(const QString &sql, int id) {
        qv::db::Query q(business(), sql);
        q.bind(QStringLiteral("f"), id);
        q.exec();
    }
    // Filled by position, as in {9902, day, "1160.00", from, to, city, "150000.00", "300.50"}, so
    // a new field belongs at the end. Amounts are text, to be read as Currency without passing
    // through floating point.
    struct Guia {
        int numero = 0;
        QDate dia;
        const char *total = "0";
        int de = 0, para = 0, destino = 0;
        const char *valorDeclarado = "0", *seguro = "0";
        int tipoCobro = 1;  // "Pagado"
    };
    int guia(const Guia &d) {
        Tfunc::GuiaFactura g;
        g.numFactura = d.numero;
        g.idMoneda = pesos;
        g.fechaFactura = QDateTime(d.dia, QTime(10, 30));
        g.porcIVA = Currency::fromString(QStringLiteral("16"));
        // One amount serves as total, amount and subtotal; the 16 % is recorded but not taken out
        // of it.
        g.totalPagar = g.importe = g.subtotal = Currency::fromString(QString::fromLatin1(d.total));
        g.estadoRegistro = QStringLiteral("Pendiente de pago");
        g.clasificacionFac = QStringLiteral("Servicios");
        g.idTipoFac = 1;
        g.serie = QStringLiteral("G");
        g.tipoComprobante = QStringLiteral("ingreso");
        Tfunc::Flete x;
        x.idRemitente = d.de;
        x.idDestinatario = d.para;
        x.idOrigen = mty;
        // A destination of 0 means gdl, while the origin is mty for all waybills.
        x.idDestino = d.destino ? d.destino : gdl;
        x.idTipoCobro = d.tipoCobro;
        x.valorDeclarado = Currency::fromString(QString::fromLatin1(d.valorDeclarado));
        x.seguro = Currency::fromString(QString::fromLatin1(d.seguro));
        const int id = f().AltaGuia(g, x, 0, {});
        // A failed insert is reported with the wrapper's message, but the test goes on and gets
        // the invalid id.
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        return id;
    }
    // Every row of a grid, hidden columns as "~" so that the text shows
    // which ones a run hid.
    static QString filas(const qv::ui::Grid *g) {
        QString out;
        for (int r = 0; r < g->rowCount(); ++r) {
            QStringList celdas;
            for (int c = 0; c < g->colCount(); ++c) celdas << (g->isColHidden(c) ? QStringLiteral("~") : g->cell(c, r));
            out += celdas.join(u'|') + u'\n';
        }
        return out;
    }

    // The same for a report grid of the statement frame.
    static QString filas(const QTableView *g) {
        // The cast holds only for a view whose model is the ModeloRejilla itself; a proxy model in
        // between would break it.
        const auto *m = static_cast<const ModeloRejilla *>(g->model());
        QString out;
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList celdas;
            for (int c = 0; c < m->columnCount(); ++c)
                celdas << (g->isColumnHidden(c) ? QStringLiteral("~") : m->celda(c, r));
            out += celdas.join(u'|') + u'\n';
        }
        return out;
    }

    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    int pesos = 0, remitente = 0, destinatario = 0, otro = 0, gdl = 0, mty = 0;
};

}  // namespace qv::test::estados
