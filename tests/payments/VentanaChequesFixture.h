/*
 * Drives the real payment window through its widgets, with scripted answers in place of dialogs,
 * on top of the payment database fixture. A test seeds its invoices, calls abre and then
 * encabezado, works on a panel and saves. The helpers that touch widgets need the window abre
 * stores, so abre comes first. Values are entered with the signals a user's action would raise,
 * because setting a widget from code does not raise them all.
 */
#pragma once

// The payment window on the demo firm, opened from the menu's registry as
// the menu opens it, with the demo supplier's invoices seeded.
#include "data/Tfnc.h"
#include "payments/TfrmAltaChequesCFDI.h"
#include "payments/TfrmPagoFacturas.h"
#include "shell/VentanasRegistro.h"
#include "tests/payments/PagoFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/Teclado.h"
#include "ui_TfrmAltaChequesCFDI.h"
#include "ui_TfrmPagoFacturas.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

namespace qv::test {

class VentanaCheques : public PagoDb {
public:
    void SetUp() override {
        PagoDb::SetUp();
        if (IsSkipped()) return;
        fnc_ = std::make_unique<Tfnc>();
        fnc = fnc_.get();
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
        menu = std::make_unique<QWidget>();
    }
    void TearDown() override {
        // The window goes first, while the menu, the dialogs and the global fnc it may use still
        // exist. The guarded pointer is null if the window was never opened or is already
        // destroyed.
        if (w) delete w.data();
        menu.reset();
        dlg.reset();
        fnc = nullptr;
        fnc_.reset();
        PagoDb::TearDown();
    }
    void abre() {
        menu->show();
        QWidget *v = qv::shell::VentanasRegistro::abre(QStringLiteral("TfrmAltaChequesCFDI"), menu.get(),
                                                       QStringLiteral("  -  PÓLIZAS DE CHEQUES"),
                                                       {{"TipoBeneficiario", QStringLiteral("Proveedores")},
                                                        {"TipoOperacion", QStringLiteral("Proveedores de Bienes")},
                                                        {"TipoProducto", QStringLiteral("Bienes")}});
        w = static_cast<TfrmAltaChequesCFDI *>(v);
        QApplication::setActiveWindow(w);
        facturas = static_cast<TfrmPagoFacturas *>(w->PanelDe(QStringLiteral("Proveedores de Bienes")));
    }
    Ui::TfrmAltaChequesCFDI *u() { return w->ui.get(); }
    // Chooses an entry as the user does (the list's activated signal).
    void elige(QComboBox *c, const QString &texto) {
        const int i = c->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        c->setCurrentIndex(i);
        // setCurrentIndex alone does not emit activated, so the window would not react to the
        // choice.
        emit c->activated(i);
    }
    void escribe(QLineEdit *e, const QString &t) {
        escribeComoUsuario(e, t);
        // Emitted by hand because Qt raises it on Enter or loss of focus, and typing alone causes
        // neither.
        emit e->editingFinished();
    }
    // The demo bank account, a cheque of 20/06/2024 to the supplier of goods
    // for `importe`, its pending invoices listed.
    void encabezado(const char *importe) {
        elige(u()->cbxNomBanco, QStringLiteral("BANCO DEMOSTRACION - 0123456789"));
        escribe(u()->edtFechaCheque, QStringLiteral("20/06/2024"));
        elige(u()->cbxAplicarA, QStringLiteral("Cheque"));
        u()->cbxBeneficiario->setEditText(QStringLiteral("INDISTRIA ILUMINADORA DE ALMACENES"));
        u()->btnSelCteAnt->click();
        escribe(u()->edtImporte, QString::fromLatin1(importe));
    }
    // A pending federal tax of May 2024 ("Normal" declaration).
    int impuestoPendiente(const char *tipo, const char *importe) {
        // The four totals are set to the same amount, so the tax has no surcharges or other parts
        // to account for.
        Tfunc::Impuesto i;
        i.idEmpresa = 1;
        i.idSucursal = 1;
        i.idTipoImpuesto =
            int(uno(QStringLiteral("SELECT idtipoimpuesto FROM \"tipos impuesto\" WHERE tipoimpuesto = :t"),
                    {{"t", QString::fromLatin1(tipo)}}));
        i.ejercicio = 2024;
        i.mes = 5;
        i.totalImpuesto = i.impuesto = i.totalContribuciones = i.total = pesos(importe);
        const int id = f().AltaImpuesto(i);
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        return id;
    }
    // Selects the listed invoices and presses "Aplicar".
    void aplica(const QStringList &numeros) {
        QListWidget *l = facturas->ui->lbxFacturas;
        // Each item is set either way, so a selection left from an earlier call is cleared. A
        // number that is not in the list is ignored without an error.
        for (int i = 0; i < l->count(); ++i) l->item(i)->setSelected(numeros.contains(l->item(i)->text()));
        facturas->ui->btnSeleccionarFacturas->click();
    }

    std::unique_ptr<Tfnc> fnc_;
    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    std::unique_ptr<QWidget> menu;
    QPointer<TfrmAltaChequesCFDI> w;
    TfrmPagoFacturas *facturas = nullptr;
};

}  // namespace qv::test
