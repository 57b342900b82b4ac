#pragma once

// What the sales windows' tests share: the demo firm opened from the menu
// under the name of the test CSD's firm, that CSD's certificate and key in a
// throwaway program folder, reading one stored value of the firm, and a
// double click on a list row.
#include "platform/access/AccessDatabase.h"
#include "platform/db/Query.h"
#include "platform/money/Currency.h"
#include "tests/shell/ShellFixture.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace qv::test {
QString satPath(const QString &relative);

class VentanaVentasTest : public ShellTest {
protected:
    // Logs in, goes to the demo firm and fills the program folder.  Called
    // from SetUp, which returns when HasFatalFailure() says it failed.
    void preparaEmpresaDemo() {
        login(database::DemoData::Usuario);
        ASSERT_NE(frmMenuPublico, nullptr);
        ASSERT_TRUE(onFirm());
        dlg->clear();
        dbm->RazonSocial = QStringLiteral("Escuela Kemper Urgate");
        ASSERT_TRUE(carpeta.isValid());
        const QString base = QStringLiteral("csd/EKU9003173C9/EKU9003173C9");
        for (const char *ext : {".cer", ".key"})
            ASSERT_TRUE(QFile::copy(satPath(base + QLatin1String(ext)),
                                    carpeta.path() + QStringLiteral("/EKU9003173C9") + QLatin1String(ext)));
    }
    // preparaEmpresaDemo, and the window class `Ventana` pointed at the
    // program folder with its clock stopped at 15/06/2026 10:00.
    template <class Ventana>
    void preparaVentana() {
        preparaEmpresaDemo();
        if (HasFatalFailure()) return;
        const QString ruta = rutaPrograma();
        Ventana::CarpetaPrograma = [ruta] { return ruta; };
        Ventana::Ahora = [] { return QDateTime(QDate(2026, 6, 15), QTime(10, 0)); };
    }
    // The program folder as the windows expect it, with its closing slash.
    QString rutaPrograma() const { return carpeta.path() + QLatin1Char('/'); }

    // The first column of the first row of `sql` on the firm, with `valor`
    // bound to :v when given; 0 / empty when there is no row.
    qint64 uno(const QString &sql, const QVariant &valor = {}) {
        db::Query q(firm(), sql);
        if (valor.isValid()) q.bind(QStringLiteral("v"), valor);
        q.open();
        return q.eof() ? 0 : q.field(q.fieldNames().first()).asInt64();
    }
    QString texto(const QString &sql, const QVariant &valor = {}) {
        db::Query q(firm(), sql);
        if (valor.isValid()) q.bind(QStringLiteral("v"), valor);
        q.open();
        return q.eof() ? QString() : q.field(q.fieldNames().first()).asString();
    }

    // A travel agency's purchase `numero` of company `empresa` made for the
    // customer, and one supplier invoice of it; each returns its id.
    int compraAgencia(int empresa, int numero, qint64 idCliente, const char *total) {
        db::Query q(firm(), QStringLiteral("INSERT INTO compras (idempresa, idsucursal, serie, numcompra, idcliente, "
                                           "totalpagar) VALUES (:e, 1, '', :n, :c, :t)"));
        q.bind(QStringLiteral("e"), empresa);
        q.bind(QStringLiteral("n"), numero);
        q.bind(QStringLiteral("c"), idCliente);
        q.bind(QStringLiteral("t"), Currency::fromString(QString::fromLatin1(total)));
        q.exec();
        return int(uno(QStringLiteral("SELECT idcompra FROM compras WHERE numcompra = :v"), numero));
    }
    int facturaDeCompra(int empresa, int compra, const char *proveedor, const QString &fecha, const char *subtotal,
                        const char *iva, const char *total, qint64 cuenta) {
        db::Query q(firm(), QStringLiteral("INSERT INTO facturas (idempresa, tipofactura, nomproveedor, fechafactura, "
                                           "subtotal, iva, totalpagar, idcuentacontable) VALUES (:e, 'Proveedor', :p, "
                                           ":f, :s, :i, :t, :c)"));
        q.bind(QStringLiteral("e"), empresa);
        q.bind(QStringLiteral("p"), QString::fromLatin1(proveedor));
        q.bind(QStringLiteral("f"), QDateTime(QDate::fromString(fecha, Qt::ISODate), QTime(0, 0)));
        q.bind(QStringLiteral("s"), Currency::fromString(QString::fromLatin1(subtotal)));
        q.bind(QStringLiteral("i"), Currency::fromString(QString::fromLatin1(iva)));
        q.bind(QStringLiteral("t"), Currency::fromString(QString::fromLatin1(total)));
        q.bind(QStringLiteral("c"), cuenta);
        q.exec();
        const int id = int(uno(QStringLiteral("SELECT MAX(idfactura) FROM facturas")));
        sqlFirm(QStringLiteral("INSERT INTO \"compras detalles\" (idcompra, tipodocumento, iddocumento) "
                               "VALUES (%1, 'Factura', %2)")
                    .arg(compra)
                    .arg(id));
        return id;
    }

    // The sale a stamped invoice's line needs: the first subaccount under
    // VENTAS made taxed (the lines choose it by its position) and the demo
    // product ASESORIA.  Called from SetUp, which returns when
    // HasFatalFailure() says it failed.
    void ventaGravada(int &idSubcuenta, int &idProducto) {
        idSubcuenta = int(uno(QStringLiteral(
            "SELECT s.idcuentacontable FROM \"catalogo cuentas contables\" s JOIN \"catalogo cuentas contables\" m "
            "ON m.idcuentacontable = s.idctamayor WHERE s.idempresa = 1 AND m.nomcuentafijo = 'VENTAS' "
            "AND s.posicion = 1")));
        ASSERT_GT(idSubcuenta, 0);
        sqlFirm(QStringLiteral("UPDATE \"catalogo cuentas contables\" SET esexenta = 0, estasacero = 0 "
                               "WHERE idcuentacontable = ") +
                QString::number(idSubcuenta));
        idProducto = int(uno(QStringLiteral("SELECT idproducto FROM productos WHERE claveproducto = 'ASESORIA'")));
        ASSERT_GT(idProducto, 0);
    }

    // Customer 2 (a company) chosen in an invoice window as the clerk does:
    // paid at once (PUE) by transfer (03), use G03 and, where the version
    // asks for it, not an export (01).  A company's RFC is written with a
    // leading blank (twelve characters).
    template <class Ventana>
    static void eligeCliente2(Ventana *w, bool exportacion) {
        auto *u = w->ui.get();
        u->edtNumCliente->setText(QStringLiteral("2"));
        QTest::keyClick(u->edtNumCliente, Qt::Key_Return);
        const auto elige = [](QComboBox *c, const auto &claves, const char *clave) {
            c->setCurrentIndex(claves.indexOf(QString::fromLatin1(clave)));
        };
        elige(u->cbxMetodoPago, w->cbxCveMetodoPago, "PUE");
        elige(u->cbxFormaPago, w->cbxCveFormaPago, "03");
        elige(u->cbxUsoCFDI, w->cbxCveUsoCFDI, "G03");
        if (exportacion) elige(u->cbxNomExportacion, w->cbxCveExportacion, "01");
        if (u->edtRFCCliente->text().size() == 12)
            u->edtRFCCliente->setText(QLatin1Char(' ') + u->edtRFCCliente->text());
    }

    // A double click on the first row of the view whose column holds the text.
    static bool dobleClic(QAbstractItemView *vista, int columna, const QString &texto) {
        auto *m = vista->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            const QModelIndex i = m->index(r, columna);
            if (m->data(i).toString() != texto) continue;
            vista->scrollTo(i);
            const QPoint centro = vista->visualRect(i).center();
            QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, centro);
            QTest::mouseDClick(vista->viewport(), Qt::LeftButton, {}, centro);
            return true;
        }
        return false;
    }

    QTemporaryDir carpeta;
};

// A table as the Access layer reads it (a point-of-sale order's tables).
inline access::AccessTable tablaAccess(const char *nombre, std::initializer_list<access::AccessColumn> columnas,
                                       QList<QVariantList> filas) {
    access::AccessTable t;
    t.name = QString::fromLatin1(nombre);
    t.columns = columnas;
    t.rows = std::move(filas);
    return t;
}

}  // namespace qv::test
