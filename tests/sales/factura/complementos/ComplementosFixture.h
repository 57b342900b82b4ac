#pragma once

// The invoice window on the demo firm, logged in, with the test CSD in the
// program folder and a fixed clock, for the complements' tests.
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "shell/VentanasRegistro.h"
#include "tests/shell/ShellFixture.h"
#include "ui_TfrmAltaFacElecV33.h"

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace qv::test {
QString satPath(const QString &relative);
}  // namespace qv::test

namespace complementos {

class ComplementosTest : public qv::test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        if (IsSkipped()) return;
        login(qv::database::DemoData::Usuario);
        ASSERT_NE(frmMenuPublico, nullptr);
        ASSERT_TRUE(onFirm());
        dlg->clear();
        dbm->RazonSocial = QStringLiteral("Escuela Kemper Urgate");
        ASSERT_TRUE(carpeta.isValid());
        const QString base = QStringLiteral("csd/EKU9003173C9/EKU9003173C9");
        for (const char *ext : {".cer", ".key"})
            ASSERT_TRUE(QFile::copy(qv::test::satPath(base + QLatin1String(ext)),
                                    carpeta.path() + QStringLiteral("/EKU9003173C9") + QLatin1String(ext)));
        const QString ruta = carpeta.path() + QLatin1Char('/');
        TfrmAltaFacElecV33::CarpetaPrograma = [ruta] { return ruta; };
        TfrmAltaFacElecV33::Ahora = [] { return QDateTime(QDate(2026, 6, 15), QTime(10, 0)); };
    }
    void TearDown() override {
        delete frmAltaFacElecV33;
        TfrmAltaFacElecV33::CarpetaPrograma = [] { return QCoreApplication::applicationDirPath() + QLatin1Char('/'); };
        TfrmAltaFacElecV33::Ahora = [] { return QDateTime::currentDateTime(); };
        TfrmAltaFacElecV33::FallaGuardado = nullptr;
        TfrmAltaFacElecV33::GenerarDocumento = &TfrmAltaFacElecV33::DocumentoCFDI;
        ShellTest::TearDown();
    }
    qint64 uno(const QString &sql) {
        qv::db::Query q(firm(), sql);
        q.open();
        return q.eof() ? 0 : q.field(q.fieldNames().first()).asInt64();
    }
    // Opens the window of the version ("33" or "40"); a company key makes the
    // firm a notary office ("NOTARIOS") for the window.
    TfrmAltaFacElecV33 *abre(const char *version = "33", const char *claveEmpresa = nullptr) {
        if (claveEmpresa) dbm->ClaveEmpresa = QString::fromLatin1(claveEmpresa);
        // The demo's invoice series is set up for 4.0; a 3.3 window takes it as 3.3.
        sqlFirm(QStringLiteral("UPDATE \"empresas folios\" SET version = '%1' WHERE nomcomprobante = 'Factura CFD'")
                    .arg(QString::fromLatin1(version).insert(1, QLatin1Char('.'))));
        frmMenuPublico->ItemClick(QStringLiteral("mniFacElecCFDIVer") + QString::fromLatin1(version));
        w = frmAltaFacElecV33;
        if (w) u = w->ui.get();
        dlg->clear();
        return w;
    }
    // Customer 2 of the demo with PUE / 03 / G03.
    void cliente() {
        u->edtNumCliente->setText(QStringLiteral("2"));
        QTest::keyClick(u->edtNumCliente, Qt::Key_Return);
        elige(u->cbxMetodoPago, w->cbxCveMetodoPago, "PUE");
        elige(u->cbxFormaPago, w->cbxCveFormaPago, "03");
        elige(u->cbxUsoCFDI, w->cbxCveUsoCFDI, "G03");
        elige(u->cbxNomExportacion, w->cbxCveExportacion, "01");
        if (u->edtRFCCliente->text().size() == 12)
            u->edtRFCCliente->setText(QLatin1Char(' ') + u->edtRFCCliente->text());
        dlg->clear();
    }
    // One taxed concept line (the demo's advice service).
    void linea(const char *cantidad = "2", const char *precio = "500") {
        dbm->TipoPersona = QStringLiteral("Moral");
        dbm->PrecioConImpuesto = false;
        if (idProducto == 0) {
            const int idSubcuenta = int(uno(QStringLiteral(
                "SELECT s.idcuentacontable FROM \"catalogo cuentas contables\" s JOIN \"catalogo cuentas contables\" m "
                "ON m.idcuentacontable = s.idctamayor WHERE s.idempresa = 1 AND m.nomcuentafijo = 'VENTAS' "
                "AND s.posicion = 1")));
            sqlFirm(QStringLiteral("UPDATE \"catalogo cuentas contables\" SET esexenta = 0, estasacero = 0 "
                                   "WHERE idcuentacontable = ") +
                    QString::number(idSubcuenta));
            idProducto = int(uno(QStringLiteral("SELECT idproducto FROM productos WHERE claveproducto = 'ASESORIA'")));
        }
        w->IDProducto = idProducto;
        u->edtCuentaVenta->setText(QStringLiteral("1"));
        w->edtCodCtaExit();
        u->mmoConcepto->setPlainText(QStringLiteral("Asesoría"));
        u->cbxClaveProdServ->setCurrentIndex(1);
        u->cbxUniMedS->setCurrentIndex(1);
        u->edtCantidad->setText(QString::fromLatin1(cantidad));
        u->edtPrecio->setText(QString::fromLatin1(precio));
        w->btnAgregarRedaccionClick();
        dlg->clear();
    }
    // The id of the last invoice stored.
    int ultimaFactura() { return int(uno(QStringLiteral("SELECT MAX(idfactura) FROM facturas"))); }
    static void elige(QComboBox *c, const qv::ui::Lista &claves, const char *clave) {
        c->setCurrentIndex(claves.indexOf(QString::fromLatin1(clave)));
    }
    static int indiceTexto(QComboBox *c, const QString &texto) {
        for (int i = 0; i < c->count(); ++i)
            if (c->itemText(i).contains(texto, Qt::CaseInsensitive)) return i;
        return -1;
    }

    QTemporaryDir carpeta;
    int idProducto = 0;
    TfrmAltaFacElecV33 *w = nullptr;
    Ui::TfrmAltaFacElecV33 *u = nullptr;
};

}  // namespace complementos
