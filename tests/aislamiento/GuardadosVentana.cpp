#include "tests/aislamiento/GuardadosVentana.h"

#include "tests/aislamiento/SiembraDocumentos.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/Teclado.h"

#include "data/Tfunc.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Modal.h"
#include "sales/pagos/TfrmAltaFacPagosV33.h"
#include "shell/VentanasRegistro.h"
#include "taxes/TfrmAltaPagoImpuestos.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace qv::test {
QString satPath(const QString &relative);

namespace {

// Reads one whole number through the program's own connection, with a Siembra that lives for this
// single statement.
qint64 unoDeVentana(const QString &sql) {
    return Siembra(func->Conexion()).uno(sql);
}

// A registered window opened as the menu opens it, with those modes, shown
// offscreen; null and the test failed when it is not registered.
QWidget *abreVentana(const char *clase, const QVariantMap &modos) {
    // Looked up by class name in Latin-1. A class that is not registered marks the test as failed
    // but does not stop it, so callers have to check the null.
    const shell::ClaseVentana *c = shell::VentanasRegistro::busca(QString::fromLatin1(clase));
    if (!c) {
        ADD_FAILURE() << clase << ": no está registrada";
        return nullptr;
    }
    // Created without a parent, so nothing else will free it: the caller owns the window and hands
    // it to cierraVentana.
    QWidget *w = c->crea(nullptr);
    // Modes are written between creation and show, so code that runs on showing already finds them
    // set. The loop goes over the fields the class declares, and a key in "modos" that matches
    // none of them is ignored.
    for (const shell::CampoModo &m : c->campos)
        if (modos.contains(m.nombre)) m.escribe(w, modos.value(m.nombre));
    // Pending events are run before returning, so the work that showing the window has queued is
    // done by the time a caller touches the controls.
    w->show();
    QApplication::processEvents();
    return w;
}

// The window freed, with what it left open.
void cierraVentana(QPointer<QWidget> w, const QWidgetList &antes) {
    // The QPointer is null if the window has already destroyed itself. With the delete-on-close
    // flag off, a close that happens during destruction does not schedule a second deletion.
    if (w) {
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        delete w.data();
    }
    // "antes" is only compared by address. The deletion is deferred because one of these windows
    // may own another, and deleting on the spot could leave the list being walked with a dead
    // pointer.
    for (QWidget *t : QApplication::topLevelWidgets())
        if (!antes.contains(t)) t->deleteLater();
    QApplication::processEvents();
}

// Searches the whole tree below the window by object name and by type, so a control with the right
// name but another class counts as missing. The failure is recorded and null is returned.
template <class T>
T *control(QWidget *w, const char *nombre) {
    T *h = w->findChild<T *>(QString::fromLatin1(nombre));
    if (!h) ADD_FAILURE() << "sin el control " << nombre;
    return h;
}

// Return pressed in a line edit makes Qt send returnPressed and editingFinished, so the window's
// handlers run as they do for a person typing.
void enterEn(QWidget *w) {
    w->setFocus();
    QTest::keyClick(w, Qt::Key_Return);
}

// The entry whose hidden value is `valor` chosen in a combo, as a click.
bool eligeValor(QComboBox *c, const ui::Lista &oculta, const QString &valor) {
    // The hidden list runs parallel to the combo: position i in one is row i in the other.
    const int i = oculta.indexOf(valor);
    if (i < 0) {
        ADD_FAILURE() << "sin " << valor.toStdString() << " en " << c->objectName().toStdString();
        return false;
    }
    c->setCurrentIndex(i);
    // setCurrentIndex alone does not send "activated", which Qt keeps for choices made by the
    // user, so it is emitted by hand to make the window's handler run.
    emit c->activated(i);
    return true;
}

}  // namespace

// The result is the newest receipt id if it grew: with 40 before and 41 after it returns 41, and
// with 40 both times it fails the test and returns 0.
int guardaComplementoPago(const QString &fecha, const QString &monto, const QString &cveMoneda,
                          const QString &tipoCambio, const QString &factura) {
    // The program's folder with company 1's certificate and key in it (the
    // company's row names "EKU9003173C9.cer").
    QTemporaryDir carpeta;
    // Both halves of the pair are needed. Leaving here is harmless to later tests because no hook
    // has been replaced yet. The temporary folder lives until the function ends, which covers the
    // whole life of the window.
    for (const char *ext : {".cer", ".key"})
        if (!QFile::copy(satPath(QStringLiteral("csd/EKU9003173C9/EKU9003173C9") + QLatin1String(ext)),
                         carpeta.path() + QStringLiteral("/EKU9003173C9") + QLatin1String(ext))) {
            ADD_FAILURE() << "sin el certificado de prueba";
            return 0;
        }
    const QString ruta = carpeta.path() + QLatin1Char('/');
    // Kept before being overwritten so that "restaura" can put the same values back.
    const auto carpetaAntes = TfrmAltaFacPagosV33::CarpetaPrograma;
    const auto ahoraAntes = TfrmAltaFacPagosV33::Ahora;
    TfrmAltaFacPagosV33::CarpetaPrograma = [ruta] { return ruta; };
    // A fixed clock keeps the receipt's date the same whatever day the test is run.
    TfrmAltaFacPagosV33::Ahora = [] { return QDateTime(QDate(2026, 6, 25), QTime(11, 0)); };
    // The provider's stamp stands in: a UUID of the receipt's id; the files
    // are named as the stamping road names them.
    TfrmAltaFacPagosV33::GenerarCFDI = [](TfrmAltaFacPagosV33 &w) {
        // The id is padded with zeros to the twelve digits of a UUID's last group: receipt 57 ends
        // in 000000000057. Different ids therefore give different UUIDs.
        w.UUID = QStringLiteral("AAAAAAAA-BBBB-4CCC-8DDD-%1").arg(w.IDFactura, 12, 10, QLatin1Char('0'));
        return true;
    };
    TfrmAltaFacPagosV33::GenerarDocumento = [](TfrmAltaFacPagosV33 &w) {
        // For series "P" and number 7 the name is the company's RFC followed by " - P7__Timbrado".
        w.NomArchivoXML = w.RFCEmpresa.trimmed() + QStringLiteral(" - ") + w.Serie.trimmed() +
                          QString::number(w.NumFactura) + QStringLiteral("__Timbrado");
        return true;
    };
    const auto restaura = [&] {
        TfrmAltaFacPagosV33::CarpetaPrograma = carpetaAntes;
        TfrmAltaFacPagosV33::Ahora = ahoraAntes;
        TfrmAltaFacPagosV33::GenerarCFDI = nullptr;
        TfrmAltaFacPagosV33::GenerarDocumento = nullptr;
    };
    // The receipt: company 1's newest invoice row with a payment (its
    // branch is the issuing one chosen on the receipt, none by default).
    const QString ultimo = QStringLiteral(
        "SELECT COALESCE(MAX(f.idfactura), 0) FROM facturas f WHERE f.idempresa = 1 AND "
        "EXISTS (SELECT 1 FROM \"facturas complpago\" p WHERE p.idfactura = f.idfactura)");
    // COALESCE makes a company without receipts count as 0, so its first receipt is still seen as
    // an increase.
    const qint64 antes = unoDeVentana(ultimo);

    ui::ScriptedDialogs dlg;  // a question is answered "No" (no mail)
    ui::ScopedModalDriver modal([](QDialog &d) { d.reject(); });
    // Taken before the window opens, so that whatever appears later can be told apart and freed.
    const QWidgetList abiertas = QApplication::topLevelWidgets();
    QPointer<QWidget> w =
        abreVentana("TfrmAltaFacPagosV33", {{QStringLiteral("TipoProducto"), QStringLiteral("Servicios")},
                                            {QStringLiteral("TipoMoneda"), QStringLiteral("Pesos")},
                                            {QStringLiteral("VersionCFDI"), QStringLiteral("4.0")},
                                            {QStringLiteral("Origen"), QStringLiteral("SelTipoFac")}});
    // The cast is unchecked: the class named in the string above and the one cast to must be the
    // same.
    auto *v = static_cast<TfrmAltaFacPagosV33 *>(w.data());
    // Turns false when the currency, the payment form or the bank account is not found. It holds
    // back the press on save, not the typing.
    bool listo = v != nullptr;
    if (listo) {
        // The payment as typed on its page, then the invoice typed and Enter.
        escribeComoUsuario(control<QLineEdit>(v, "edtFechaPago"), fecha);
        QLineEdit *edtMonto = control<QLineEdit>(v, "edtMonto");
        escribeComoUsuario(edtMonto, monto);
        enterEn(edtMonto);
        listo = eligeValor(control<QComboBox>(v, "cbxMoneda"), v->cbxCveMoneda, cveMoneda);
        // Set after the currency, so a rate filled in by that choice would be replaced by the one
        // asked for.
        control<QLineEdit>(v, "edtTipoCambio")->setText(tipoCambio);
        listo = listo && eligeValor(control<QComboBox>(v, "cbxFormaPago"), v->cbxCveFormaPago, QStringLiteral("03"));
        // The company's bank account in the payment's currency.
        const QString moneda = QString::number(func->IDMonedaPorTipo(
            cveMoneda == QLatin1String("USD") ? QStringLiteral("Dólares") : QStringLiteral("Pesos")));
        QComboBox *ben = control<QComboBox>(v, "cbxCtaBancoBen");
        int cuenta = -1;
        // Takes the first row with a positive bank id and the wanted currency. The hidden lists
        // are read at the combo's own row number.
        for (int i = 0; i < ben->count() && cuenta < 0; ++i)
            if (v->cbxNomBancoID.item(i).toInt() > 0 && v->cbxIDMonedaBanco.item(i).trimmed() == moneda) cuenta = i;
        if (cuenta < 0) {
            ADD_FAILURE() << "sin cuenta de banco en " << cveMoneda.toStdString();
            listo = false;
        } else {
            ben->setCurrentIndex(cuenta);
            emit ben->activated(cuenta);
        }
        QLineEdit *edtFactura = control<QLineEdit>(v, "edtFactura1");
        escribeComoUsuario(edtFactura, factura);
        enterEn(edtFactura);
        if (listo) QTest::mouseClick(control<QPushButton>(v, "btnGuardar"), Qt::LeftButton);
    }
    const qint64 id = unoDeVentana(ultimo);
    if (id <= antes) ADD_FAILURE() << "el complemento de pago no se guardó: " << dlg.texts().join(u'|').toStdString();
    // The window goes first and the hooks after it, so it never runs with the hooks already taken
    // away.
    cierraVentana(w, abiertas);
    restaura();
    return id > antes ? int(id) : 0;
}

// Counts rows instead of comparing ids, since one save can register several taxes. Rows that
// already had this capture line are subtracted.
int registraImpuestosConLinea(int mes, const QString &lineaCaptura, const QString &retSalarios, const QString &retIVA,
                              const QString &fechaDeclaracion) {
    const QString cuenta =
        QStringLiteral("SELECT COUNT(*) FROM impuestos WHERE idempresa = 1 AND idsucursal = 1 AND lineacaptura = '%1'")
            .arg(lineaCaptura);
    const qint64 antes = unoDeVentana(cuenta);
    ui::ScriptedDialogs dlg;
    ui::ScopedModalDriver modal([](QDialog &d) { d.reject(); });
    const QWidgetList abiertas = QApplication::topLevelWidgets();
    QPointer<QWidget> w = abreVentana("TfrmRepPagosProvImp", {{QStringLiteral("Ejercicio"), 2026}});
    if (w) {
        control<QLineEdit>(w, "edtEjercicio")->setText(QStringLiteral("2026"));
        QTest::mouseClick(control<QPushButton>(w, "btnEjecutar"), Qt::LeftButton);
        // Fetched after the run button, so the cells go into the model the grid holds at that
        // point.
        auto *m = dynamic_cast<ModeloRejilla *>(control<QTableView>(w, "grdImpuestos")->model());
        if (!m) {
            ADD_FAILURE() << "la rejilla de impuestos no tiene su modelo";
        } else {
            // The month's row of each block: the block's title, its header,
            // then January...  The withholding on wages' block is titled on
            // row 45, the other IVA withholdings' on row 88.
            for (const auto &[titulo, importe] : {std::pair{45, retSalarios}, std::pair{88, retIVA}}) {
                // January is two rows below the title: for the block on row 45, month 1 gives 47
                // and month 6 gives 52. "mes" counts from 1.
                const int fila = titulo + 1 + mes;
                m->ponCelda(1, fila, QStringLiteral("Normal"));
                m->ponCelda(2, fila, importe);
                m->ponCelda(13, fila, importe);
                m->ponCelda(14, fila, fechaDeclaracion);
                m->ponCelda(15, fila, QStringLiteral("OP-%1-2026").arg(mes));
                // Both blocks carry the same capture line, which is what the count looks for and
                // what pagaLineaCaptura later finds in its list.
                m->ponCelda(16, fila, lineaCaptura);
            }
            QTest::mouseClick(control<QPushButton>(w, "btnGuardar"), Qt::LeftButton);
        }
    }
    const qint64 hechos = unoDeVentana(cuenta) - antes;
    if (hechos <= 0) ADD_FAILURE() << "no se registraron los impuestos: " << dlg.texts().join(u'|').toStdString();
    cierraVentana(w, abiertas);
    return int(hechos);
}

// Needs the capture line to be registered already, for instance by registraImpuestosConLinea. The
// newest cheque id before and after decides the result.
int pagaLineaCaptura(const QString &lineaCaptura, const QString &fecha, const QString &importe, int idBancoCuenta) {
    const QString ultimo =
        QStringLiteral("SELECT COALESCE(MAX(idcheque), 0) FROM cheques WHERE idempresa = 1 AND idsucursal = 1");
    const qint64 antes = unoDeVentana(ultimo);
    ui::ScriptedDialogs dlg;
    ui::ScopedModalDriver modal([](QDialog &d) { d.reject(); });
    const QWidgetList abiertas = QApplication::topLevelWidgets();
    QPointer<QWidget> w = abreVentana("TfrmAltaPagoImpuestos", {});
    auto *v = static_cast<TfrmAltaPagoImpuestos *>(w.data());
    if (v) {
        // The bank account chosen in its list, the date typed, the kind
        // "Transferencia" proposing its number.
        QComboBox *banco = control<QComboBox>(v, "cbxNomBanco");
        // The combo does not show the account's id, so entries are activated one at a time until
        // the window itself reports the wanted one. If it already does, nothing is touched.
        for (int i = 0; i < banco->count() && v->IDBancoCuenta != idBancoCuenta; ++i) {
            banco->setCurrentIndex(i);
            emit banco->activated(i);
        }
        EXPECT_EQ(v->IDBancoCuenta, idBancoCuenta) << "la cuenta de banco no está en la lista";
        control<QLineEdit>(v, "edtEjercicio")->setText(QStringLiteral("2026"));
        escribeComoUsuario(control<QLineEdit>(v, "edtFecha"), fecha);
        enterEn(control<QLineEdit>(v, "edtFecha"));
        QComboBox *aplicar = control<QComboBox>(v, "cbxAplicarA");
        aplicar->setCurrentIndex(aplicar->findText(QStringLiteral("Transferencia")));
        emit aplicar->activated(aplicar->currentIndex());
        // The capture line marked in the year's list and sent to the grid.
        auto *lineas = control<ui::Grid>(v, "grdLineasCaptura");
        bool marcada = false;
        // Row 0 is skipped, column 2 holds the capture line and column 0 the check mark. The loop
        // does not stop at the first match, so a line listed on several rows is marked on all of
        // them.
        for (int r = 1; r < lineas->rowCount(); ++r)
            if (lineas->cell(2, r).trimmed() == lineaCaptura) {
                lineas->setChecked(0, r, true);
                marcada = true;
            }
        if (!marcada) ADD_FAILURE() << "la línea de captura no está en la lista del ejercicio";
        QTest::mouseClick(control<QPushButton>(v, "btnEnviarSel"), Qt::LeftButton);
        QLineEdit *edtImporte = control<QLineEdit>(v, "edtImporte");
        // Typed after the marked lines have been sent, so the amount given by the caller is the
        // last one entered before saving.
        escribeComoUsuario(edtImporte, importe);
        enterEn(edtImporte);
        QTest::mouseClick(control<QPushButton>(v, "btnGuardar"), Qt::LeftButton);
    }
    const qint64 id = unoDeVentana(ultimo);
    if (id <= antes) ADD_FAILURE() << "no se guardó el pago: " << dlg.texts().join(u'|').toStdString();
    cierraVentana(w, abiertas);
    return id > antes ? int(id) : 0;
}

}  // namespace qv::test
