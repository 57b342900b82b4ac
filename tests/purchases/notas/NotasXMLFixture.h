#pragma once

// The supplier credit notes by XML on the demo firm: three supplier invoices
// of June 2024 posted through the supplier-invoice save (two in pesos, one in
// dollars at 17), a concept account offered to supplier credit notes, and the
// window open on them.
#include "data/Tqry.h"
#include "platform/ui/Grid.h"
#include "purchases/notas/TfrmAltaNotasXML.h"
#include "tests/data/TfuncFixture.h"
#include "tests/purchases/FacturaPrueba.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/Teclado.h"
#include "ui_TfrmAltaNotasXML.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

namespace qv::test {

inline QString fixtureNota(const char *nombre) {
    return qEnvironmentVariable("QV_SOURCE_DIR", QStringLiteral(QV_SOURCE_DIR_DEFAULT)) +
           QStringLiteral("/tests/fixtures/notas-proveedor/") + QString::fromLatin1(nombre);
}

inline const QString kUUIDFac1 = QStringLiteral("A1111111-1111-4111-8111-111111111111");
inline const QString kUUIDFac2 = QStringLiteral("A2222222-2222-4222-8222-222222222222");
inline const QString kUUIDFacDlls = QStringLiteral("D4444444-4444-4444-8444-444444444444");

// A June 2024 invoice of the demo's supplier of goods with that UUID, saved
// through the supplier-invoice save (in dollars at `tipoCambio` when asked);
// its id.
inline int facturaConUUID(db::Connection &cnn, qint64 numero, const QString &uuid, int concepto, int iva16,
                          const char *subtotal, const char *iva, const char *total, bool dolares = false,
                          Currency tipoCambio = Currency(17)) {
    // The demo's supplier of goods in pesos, or the one in dollars.
    FacturaProveedor fa =
        facturaPrueba(cnn, dolares ? QStringLiteral("TSN150312AB1") : QStringLiteral("IIA040805DZ4"), numero);
    fa.uuid = uuid;
    if (dolares) {
        fa.tipoMoneda = QStringLiteral("Dólares");
        fa.tipoCambio = tipoCambio;
    }
    fa.lineas << lineaHonorarios(concepto, iva16, subtotal, iva, total);
    GuardaFacturaProveedor g;
    const RechazoFactura r = g.Revisa(fa);
    EXPECT_FALSE(r) << r.mensaje.toStdString();
    EXPECT_TRUE(g.Guarda(fa)) << g.Mensaje.toStdString();
    return g.IDFactura;
}

// "Honorarios externos personas físicas" (601.1), the one subaccount of its
// major account offered to supplier credit notes.
inline void conceptoDeNotas(db::Connection &cnn) {
    cnn.execute(
        QStringLiteral("UPDATE \"cuentas contables filtro\" SET filtronotacredprov = 1 WHERE idcuentacontable "
                       "IN (SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE idempresa = 1 "
                       "AND numcuentacontable IN ('601', '601.1'))"));
}

class NotasXMLFixture : public TfuncDb {
protected:
    void SetUp() override {
        TfuncDb::SetUp();
        if (IsSkipped()) return;
        vaciaContabilidadDemo(business());
        qry_ = std::make_unique<Tqry>();
        qry = qry_.get();
        dbm().RazonSocial = QStringLiteral("Empresa Demo");
        dbm().RFCEmpresa = QStringLiteral("EKU9003173C9");
        dbm().TipoPersona = QStringLiteral("Moral");
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
        conceptoDeNotas(business());
        concepto =
            int(uno(QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE "
                                   "idempresa = 1 AND numcuentacontable = '601.1'")));
        {
            db::Query q(business(), QStringLiteral("SELECT nomcuentacontable FROM \"catalogo cuentas contables\" "
                                                   "WHERE idempresa = 1 AND numcuentacontable = '601'"));
            q.open();
            nomMayor = q.field(QStringLiteral("nomcuentacontable")).asString();
        }
        iva16 = f().IDSubCuentaPorNomFijo(f().IDCuentaPorNomFijo(QStringLiteral("IVA POR RECUPERAR")),
                                          QStringLiteral("16"));
        ASSERT_GT(concepto, 0);
        ASSERT_GT(iva16, 0);
        idFac1 = factura(501, kUUIDFac1, "300", "48", "348");
        idFac2 = factura(502, kUUIDFac2, "400", "64", "464");
        idFacDlls = factura(503, kUUIDFacDlls, "1000", "160", "1160", true);
        abre();
    }
    void TearDown() override {
        if (w) delete w.data();
        dlg.reset();
        qry = nullptr;
        qry_.reset();
        TfuncDb::TearDown();
    }

    int factura(qint64 numero, const QString &uuid, const char *subtotal, const char *iva, const char *total,
                bool dolares = false) {
        return facturaConUUID(business(), numero, uuid, concepto, iva16, subtotal, iva, total, dolares,
                              tipoCambioDolares);
    }

    void abre() {
        if (w) delete w.data();
        w = new TfrmAltaNotasXML;
        w->show();
        QApplication::setActiveWindow(w);
        u = w->ui.get();
    }
    void elige(QComboBox *c, int i) {
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    // Year and month typed with Enter, the concept's major account chosen.
    void periodo(const char *mes = "6") {
        escribeComoUsuario(u->edtEjercicio, QStringLiteral("2024"));
        QTest::keyClick(u->edtEjercicio, Qt::Key_Return);
        escribeComoUsuario(u->edtMes, QString::fromLatin1(mes));
        QTest::keyClick(u->edtMes, Qt::Key_Return);
    }
    void cuenta() { elige(u->cbxCtaMayor, u->cbxCtaMayor->findText(nomMayor)); }
    // The file chosen in the open dialog after "CFDI...".
    void lee(const QString &archivo) {
        dlg->answerFile(archivo);
        QTest::mouseClick(u->btnSelCFDI, Qt::LeftButton);
    }
    // A copy of a fixture with texts replaced.
    QString variante(const char *nombre, const std::vector<std::pair<QString, QString>> &cambios) {
        QFile f(fixtureNota(nombre));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QString t = QString::fromUtf8(f.readAll());
        for (const auto &[de, a] : cambios) {
            EXPECT_TRUE(t.contains(de)) << de.toStdString();
            t.replace(de, a);
        }
        const QString ruta = dir.path() + QStringLiteral("/variante%1.xml").arg(++variantes);
        QFile o(ruta);
        EXPECT_TRUE(o.open(QIODevice::WriteOnly));
        o.write(t.toUtf8());
        return ruta;
    }
    // What the window said, without the open-file question's caption.
    QString mensajes() const {
        QStringList t = dlg->texts();
        t.removeAll(QStringLiteral("Abrir"));
        return t.join(u'|');
    }
    Currency saldo(int idFactura) {
        db::Query q(business(),
                    QStringLiteral("SELECT saldoapagar FROM vista_facturas_datos_principales WHERE idfactura = :f"));
        q.bind(QStringLiteral("f"), idFactura);
        q.open();
        return q.field(QStringLiteral("saldoapagar")).asCurrency();
    }
    // Every movement number of the notes' movements with its cargos and
    // abonos equal.
    qint64 desbalanceados() {
        return uno(QStringLiteral(
            "SELECT COUNT(*) FROM (SELECT nummovimiento FROM contabilidad WHERE documentoref = 'Nota' GROUP BY "
            "nummovimiento HAVING SUM(CASE WHEN tipomovimiento = 'Cargo' THEN importe ELSE -importe END) <> 0) x"));
    }
    static Currency pesos(const char *t) { return Currency::fromString(QString::fromLatin1(t)); }

    std::unique_ptr<Tqry> qry_;
    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    QPointer<TfrmAltaNotasXML> w;
    Ui::TfrmAltaNotasXML *u = nullptr;
    QTemporaryDir dir;
    int variantes = 0;
    int concepto = 0, iva16 = 0, idFac1 = 0, idFac2 = 0, idFacDlls = 0;
    // The rate of the dollar invoice (a fixture's own may set another
    // before SetUp).
    Currency tipoCambioDolares = Currency(17);
    QString nomMayor;
};

}  // namespace qv::test
