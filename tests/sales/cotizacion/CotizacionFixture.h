#pragma once

// The quotation window on the demo firm, opened from the menu's registry, with
// helpers that type a customer and lines as a clerk does.
#include "data/Tfunc.h"
#include "data/TstpAgcia.h"
#include "platform/db/Query.h"
#include "sales/cotizacion/TfrmAltaCotizacion.h"
#include "shell/VentanasRegistro.h"
#include "tests/sales/VentanaVentasFixture.h"
#include "tests/support/Teclado.h"
#include "tests/support/TextoPdf.h"
#include "ui_TfrmAltaCotizacion.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace qv::test {

class CotizacionTest : public VentanaVentasTest {
public:
    // Everything a save writes, to show that a refused save wrote nothing.
    struct Huella {
        qint64 cotizaciones, detalles, registro, productos, compras, rfc;
        bool operator==(const Huella &) const = default;
    };

protected:
    void SetUp() override {
        ShellTest::SetUp();
        if (IsSkipped()) return;
        preparaEmpresaDemo();
        if (HasFatalFailure()) return;
        // The agency's calls, as the program's start creates them: a
        // quotation is linked to a purchase through them.
        agcia = std::make_unique<TstpAgcia>();
        stpAgcia = agcia.get();
        const QString ruta = rutaPrograma();
        TfrmAltaCotizacion::CarpetaPrograma = [ruta] { return ruta; };
        TfrmAltaCotizacion::Ahora = [] { return QDateTime(QDate(2026, 6, 15), QTime(10, 0)); };
        TfrmAltaCotizacion::MuestraPdf = [this](const QString &pdf) { pdfs << pdf; };
        idSubcuenta = int(uno(QStringLiteral(
            "SELECT s.idcuentacontable FROM \"catalogo cuentas contables\" s JOIN \"catalogo cuentas contables\" m "
            "ON m.idcuentacontable = s.idctamayor WHERE s.idempresa = 1 AND m.nomcuentafijo = 'VENTAS' "
            "AND s.posicion = 1")));
        ASSERT_GT(idSubcuenta, 0);
        cuenta(QStringLiteral("Servicios"), false);
    }
    void TearDown() override {
        delete frmAltaCotizacion;
        TfrmAltaCotizacion::CarpetaPrograma = [] { return QCoreApplication::applicationDirPath() + QLatin1Char('/'); };
        TfrmAltaCotizacion::Ahora = [] { return QDateTime::currentDateTime(); };
        TfrmAltaCotizacion::MuestraPdf = [](const QString &) {};
        stpAgcia = nullptr;
        agcia.reset();
        ShellTest::TearDown();
    }

    // The sales subaccount at position 1 under its fixed name, exempt or not.
    void cuenta(const QString &nomFijo, bool exenta) {
        db::Query q(firm(),
                    QStringLiteral("UPDATE \"catalogo cuentas contables\" SET nomcuentafijo = :n, esexenta = :x, "
                                   "estasacero = 0 WHERE idcuentacontable = :i"));
        q.bind(QStringLiteral("n"), nomFijo);
        q.bind(QStringLiteral("x"), exenta ? 1 : 0);
        q.bind(QStringLiteral("i"), idSubcuenta);
        q.exec();
    }

    TfrmAltaCotizacion *abre() {
        shell::VentanasRegistro::abre(QStringLiteral("TfrmAltaCotizacion"), frmMenuPublico,
                                      QStringLiteral("  -  ALTA DE COTIZACIONES"));
        return frmAltaCotizacion;
    }
    static void cliente(TfrmAltaCotizacion *w, const QString &numero) {
        escribeComoUsuario(w->ui->edtNumCliente, numero);
        QTest::keyClick(w->ui->edtNumCliente, Qt::Key_Return);
    }
    // A line typed on the detail page: a text of its own, the subaccount at
    // position 1, quantity, price and discount, then "Agregar" clicked.
    static void linea(TfrmAltaCotizacion *w, const QString &texto, const QString &cantidad, const QString &precio,
                      const QString &descuento = QString()) {
        auto *u = w->ui.get();
        QTest::mouseClick(u->btnSiguiente, Qt::LeftButton);
        u->mmoRedaccion->setFocus();
        // (the test keyboard types ASCII only: accented text goes in as typed)
        u->mmoRedaccion->insertPlainText(texto);
        escribeComoUsuario(u->edtCodCta, QStringLiteral("1"));
        QTest::keyClick(u->edtCodCta, Qt::Key_Return);
        escribeComoUsuario(u->edtCantidadServ, cantidad);
        QTest::keyClick(u->edtCantidadServ, Qt::Key_Return);
        escribeComoUsuario(u->edtPrecioServ, precio);
        QTest::keyClick(u->edtPrecioServ, Qt::Key_Return);
        escribeComoUsuario(u->edtDesctoServ, descuento);
        QTest::keyClick(u->edtDesctoServ, Qt::Key_Return);
        QTest::mouseClick(u->btnAgregarRedaccion, Qt::LeftButton);
    }
    // "&Guardar" pressed with the boxes shown so far forgotten; true when the
    // save said it stored the quotation.
    bool guarda(TfrmAltaCotizacion *w) {
        dlg->clear();
        QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
        return dlg->texts().contains(QStringLiteral("La Cotizacion se guardó correctamente"));
    }
    // What the line grid shows in a field of row `fila` (0 the first), read
    // from the grid's own model by the field's name.
    static QString celda(TfrmAltaCotizacion *w, int fila, qv::sales::ColumnaCotizacion c) {
        const QAbstractItemModel *m = w->ui->grdDetalleCot->model();
        return m ? m->index(fila, int(c)).data().toString() : QString();
    }
    Huella huella() {
        return {uno(QStringLiteral("SELECT COUNT(*) FROM cotizaciones")),
                uno(QStringLiteral("SELECT COUNT(*) FROM \"cotizaciones detalles\"")),
                uno(QStringLiteral("SELECT COUNT(*) FROM \"cotizaciones registro\"")),
                uno(QStringLiteral("SELECT COUNT(*) FROM productos")),
                uno(QStringLiteral("SELECT COUNT(*) FROM \"compras detalles\"")),
                uno(QStringLiteral("SELECT COUNT(*) FROM rfc"))};
    }

    int idSubcuenta = 0;
    QStringList pdfs;
    std::unique_ptr<TstpAgcia> agcia;
};

}  // namespace qv::test
