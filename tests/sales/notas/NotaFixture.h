#pragma once

// The note window on the demo firm: the menu opens it, two stamped invoices
// of customer 2 wait to be credited (the demo invoice A1 and an A2 made
// here), and helpers capture lines through the real widgets.
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "documents/FormatosFactura.h"
#include "sales/notas/TfrmAltaNotaElecV33.h"
#include "shell/VentanasRegistro.h"
#include "tests/sales/VentanaVentasFixture.h"
#include "tests/shell/ShellFixture.h"
// Both helpers' headers print a QString for GoogleTest; one is enough.
#define PrintTo PrintToCfdi
#include "tests/support/CfdiTestSupport.h"
#undef PrintTo
// (each test source includes ui_TfrmAltaNotaElecV33.h, which AUTOUIC makes for it)

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace qv::test {

constexpr qint64 K = 10000;  // ten-thousandths per unit

class NotaTest : public VentanaVentasTest {
public:
    // Everything a save writes, to show that a refused save wrote nothing.
    struct Huella {
        qint64 notas, detalles, registro, contabilidad, polizas, saldoA1, saldoA2;
        bool operator==(const Huella &) const = default;
    };

protected:
    void SetUp() override {
        ShellTest::SetUp();
        if (IsSkipped()) return;
        preparaVentana<TfrmAltaNotaElecV33>();
        if (HasFatalFailure()) return;
        // The records alone; the tests of the electronic document put it back.
        TfrmAltaNotaElecV33::GenerarDocumento = nullptr;
        // The demo invoice A1 (10,236.03, PPD) stamped, and A2 of 2,320.00.
        exec(
            QStringLiteral("UPDATE facturas SET uuid = 'AAAAAAAA-1111-4111-8111-000000000001' "
                           "WHERE tipofactura = 'Cliente' AND serie = 'A' AND numfactura = 1"));
        idA1 =
            int(uno(QStringLiteral("SELECT idfactura FROM facturas WHERE tipofactura = 'Cliente' AND serie = 'A' "
                                   "AND numfactura = 1")));
        idA2 = factura(2, 2000 * K, 320 * K, QStringLiteral("AAAAAAAA-1111-4111-8111-000000000002"));
        idCuenta = int(
            uno(QStringLiteral("SELECT MIN(c.idcuentacontable) FROM \"catalogo cuentas contables\" c "
                               "JOIN \"catalogo cuentas contables\" m ON m.idcuentacontable = c.idantecesor "
                               "WHERE c.idempresa = 1 AND c.esctamayor = 0 AND c.esctatitulo = 0 AND c.esexenta = 0 "
                               "AND m.nomcuentafijo = 'DESCTOS Y DEV SOBRE VENTAS'")));
    }
    void TearDown() override {
        delete frmAltaNotaElecV33;
        TfrmAltaNotaElecV33::CarpetaPrograma = [] { return QCoreApplication::applicationDirPath() + QLatin1Char('/'); };
        TfrmAltaNotaElecV33::Ahora = [] { return QDateTime::currentDateTime(); };
        TfrmAltaNotaElecV33::FallaGuardado = nullptr;
        TfrmAltaNotaElecV33::GenerarDocumento = &TfrmAltaNotaElecV33::DocumentoCFDI;
        TfrmAltaNotaElecV33::AjustarTimbrado = nullptr;
        ShellTest::TearDown();
    }

    void exec(const QString &sql) { firm().execute(sql); }
    // Notes sealed in earnest and stamped by the stand-in provider at `url`,
    // with the SAT's test seal certificate.
    void timbraConProveedor(const QString &url) {
        TfrmAltaNotaElecV33::GenerarDocumento = &TfrmAltaNotaElecV33::DocumentoCFDI;
        exec(QStringLiteral("UPDATE \"empresas folios\" SET nompac = 'Facturación Moderna', urltimbrado = '%1', "
                            "userid = 'UsuarioPruebasWS', userpass = 'clave' WHERE nomcomprobante = 'Nota CFD'")
                 .arg(url));
        exec(QStringLiteral("UPDATE empresas SET nomarchivocsd = 'EKU9003173C9.cer' WHERE idempresa = 1"));
    }
    qint64 uno(const QString &sql) {
        db::Query q(firm(), sql);
        q.open();
        return q.eof() || q.field(q.fieldNames().first()).isNull() ? 0 : q.field(q.fieldNames().first()).asInt64();
    }
    qint64 cuenta(const char *tabla) {
        return uno(QStringLiteral("SELECT COUNT(*) AS n FROM \"%1\"").arg(QString::fromLatin1(tabla)));
    }
    qint64 saldo(int idFactura) {
        return uno(QStringLiteral("SELECT saldoapagar FROM facturas WHERE idfactura = %1").arg(idFactura));
    }

    // A stamped customer invoice of customer 2 in pesos, dated 01/06/2026,
    // with its opening register row.
    int factura(int numero, qint64 subtotal, qint64 iva, const QString &uuid) {
        exec(
            QStringLiteral(
                "INSERT INTO facturas (idempresa, idsucursal, idcliente, numcliente, nomcliente, rfccliente, tipopago, "
                "tipofactura, numfactura, numfaccomp, idmoneda, idmonedapago, fechafactura, porcentajeiva, importe, "
                "subtotal, iva, subtotalantret, totalpagar, estadoregistro, estadofactura, cantidadpagada, "
                "saldoapagar, tipocambio, version, serie, tipocomprobante, eselectronica, idcatregimen, idcatusocfdi, "
                "idcatformapago, idcatmetodopago, uuid, usuario) "
                "SELECT idempresa, idsucursal, idcliente, numcliente, nomcliente, rfccliente, 'PUE', tipofactura, "
                "%1, 'A%1', idmoneda, idmonedapago, '2026-06-01 09:00:00', porcentajeiva, %2, %2, %3, %4, %4, "
                "'Pendiente de pago', 'Activo', 0, %4, tipocambio, version, serie, tipocomprobante, eselectronica, "
                "idcatregimen, idcatusocfdi, idcatformapago, "
                "(SELECT idcatmetodopago FROM \"cat metodopago\" WHERE cvemetodopago = 'PUE'), '%5', usuario "
                "FROM facturas WHERE idfactura = %6")
                .arg(numero)
                .arg(subtotal)
                .arg(iva)
                .arg(subtotal + iva)
                .arg(uuid)
                .arg(idA1));
        const int id = int(uno(QStringLiteral("SELECT MAX(idfactura) FROM facturas")));
        exec(
            QStringLiteral(
                "INSERT INTO \"facturas registro\" (idfactura, fecharegistro, estadoregistro, tiporegistro, formapago, "
                "cantidadpagada, saldoapagar, saldoanterior, saldonuevo, usuario) "
                "SELECT idfactura, fechafactura, 'Pendiente de pago', 'Alta', '', 0, totalpagar, totalpagar, "
                "totalpagar, 'admin' FROM facturas WHERE idfactura = %1")
                .arg(id));
        exec(QStringLiteral("UPDATE facturas SET idfacturaregistro = (SELECT MAX(idfacturaregistro) FROM "
                            "\"facturas registro\" WHERE idfactura = %1) WHERE idfactura = %1")
                 .arg(id));
        return id;
    }

    // The window as the menu opens it, of the fixture's note kind.
    TfrmAltaNotaElecV33 *abre(bool consulta = false, const char *version = "4.0") {
        shell::VentanasRegistro::abre(QStringLiteral("TfrmAltaNotaElecV33"), frmMenuPublico,
                                      QStringLiteral("  -  NOTA"),
                                      {{QStringLiteral("ModoConsulta"), consulta},
                                       {QStringLiteral("TipoNota"), tipoNota},
                                       {QStringLiteral("VersionCFDI"), QString::fromLatin1(version)}});
        return frmAltaNotaElecV33;
    }
    // Looks the note A-1 up in the window as a person does: series, number, Enter.
    static void buscaNotaA1(TfrmAltaNotaElecV33 *w) {
        w->ui->edtSerie->setText(QStringLiteral("A"));
        w->ui->edtNumNota->setText(QStringLiteral("1"));
        QTest::keyClick(w->ui->edtNumNota, Qt::Key_Return);
    }
    // The customer 2 taken by number, the payment form "03", CFDI use "G03"
    // and relation "01" chosen.
    void capturaCabecera(TfrmAltaNotaElecV33 *w) {
        auto *u = w->ui.get();
        u->edtNumCliente->setText(QStringLiteral("2"));
        QTest::keyClick(u->edtNumCliente, Qt::Key_Return);
        const auto elige = [](QComboBox *c, const qv::ui::Lista &claves, const char *clave) {
            c->setCurrentIndex(claves.indexOf(QString::fromLatin1(clave)));
        };
        elige(u->cbxFormaPago, w->cbxCveFormaPago, "03");
        elige(u->cbxUsoCFDI, w->cbxCveUsoCFDI, "G03");
        elige(u->cbxTipoRelacion, w->cbxCveTipoRelacion, "01");
        u->btnSiguiente->click();
    }
    // One line through the widgets: the account handed back by the account
    // search, the invoice by series and number, quantity and price.
    void linea(TfrmAltaNotaElecV33 *w, const QString &numFactura, const char *precio, const char *cantidad = "1",
               const char *retIVA = nullptr, const char *retISR = nullptr) {
        auto *u = w->ui.get();
        CuentaDevuelta c;
        c.idCuenta = idCuenta;
        c.numCuenta = QStringLiteral("401.1");
        c.nomCuenta = QStringLiteral("Devolución sobre ventas");
        c.esExenta = cuentaExenta;
        c.esTasaCero = cuentaTasaCero;
        w->RecibeCuenta(c);
        u->edtSerieFac->setText(QStringLiteral("A"));
        u->edtNumFactura->setText(numFactura);
        QTest::keyClick(u->edtNumFactura, Qt::Key_Return);
        u->edtCantidad->setText(QString::fromLatin1(cantidad));
        QTest::keyClick(u->edtCantidad, Qt::Key_Return);
        if (retIVA) u->edtPorcRetIVA->setText(QString::fromLatin1(retIVA));
        if (retISR) u->edtPorcRetISR->setText(QString::fromLatin1(retISR));
        u->edtPrecio->setText(QString::fromLatin1(precio));
        QTest::keyClick(u->edtPrecio, Qt::Key_Return);
        u->btnAgregar->click();
    }
    void guarda(TfrmAltaNotaElecV33 *w) { QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton); }
    int ultimaNota() { return int(uno(QStringLiteral("SELECT MAX(idnota) FROM notas"))); }

    Huella huella() {
        return {cuenta("notas"),
                cuenta("notas detalles"),
                cuenta("facturas registro"),
                cuenta("contabilidad"),
                cuenta("polizas"),
                saldo(idA1),
                saldo(idA2)};
    }

    int idA1 = 0, idA2 = 0, idCuenta = 0;
    bool cuentaExenta = false;    // the account handed back by linea() is exempt
    bool cuentaTasaCero = false;  // or taxed at the rate of 0
    QString tipoNota = QStringLiteral("Crédito");
};

inline std::ostream &operator<<(std::ostream &os, const NotaTest::Huella &h) {
    return os << "notas " << h.notas << " det " << h.detalles << " reg " << h.registro << " conta " << h.contabilidad
              << " pol " << h.polizas << " saldos " << h.saldoA1 << "/" << h.saldoA2;
}

}  // namespace qv::test
