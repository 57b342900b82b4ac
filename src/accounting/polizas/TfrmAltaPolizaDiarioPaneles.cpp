// Wiring of the three capture tabs: every control of the expense panel, the
// sundry-debtor and free-line tabs and the advances tab is connected to its
// handler once, and Enter moves along the panel as the operator expects.
#include "accounting/polizas/TfrmAltaPolizaDiario.h"

#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Grid.h"
#include "ui_TfrmAltaPolizaDiario.h"

#include <QListWidget>

namespace {

// Both tests also depend on the ancestors, so a control on a hidden tab or in a disabled panel
// does not qualify.
bool puedeEnfocar(const QWidget *w) { return w->isVisible() && w->isEnabled(); }

}  // namespace

void TfrmAltaPolizaDiario::ConectaPaneles() {
    // Connecting again would add second connections, and the handlers would run twice for one
    // event; the flag lets only the first call through.
    if (panelesConectados_) return;
    panelesConectados_ = true;
    auto *u = ui.get();
    using qv::ui::onEnter;
    auto activado = [this](QComboBox *c, void (TfrmAltaPolizaDiario::*h)()) {
        // The activated signal comes from a choice by the user, so code that changes the combo's
        // index does not start the handler.
        connect(c, qOverload<int>(&QComboBox::activated), this, [this, h] { (this->*h)(); });
    };

    // Expense panel.
    activado(u->cbxCtasMayor, &TfrmAltaPolizaDiario::cbxCtasMayorChange);
    // Enter accepts the entry already shown, for which no choice is signalled, so the handler is
    // called by hand before the focus moves on.
    onEnter(u->cbxCtasMayor, [this, u] {
        cbxCtasMayorChange();
        u->edtNumFactura->setFocus();
    });
    connect(u->edtNumFactura, &QLineEdit::editingFinished, this, &TfrmAltaPolizaDiario::edtNumFacturaExit);
    onEnter(u->edtNumFactura, [this, u] {
        // Leaving the field also raises editingFinished, so edtNumFacturaExit can run twice for
        // one Enter and must tolerate it.
        edtNumFacturaExit();
        u->cbxTipoGasto->setFocus();
    });
    activado(u->cbxTipoGasto, &TfrmAltaPolizaDiario::cbxTipoGastoChange);
    onEnter(u->cbxTipoGasto, [this, u] {
        // These expenses skip the RFC and go to the total. The name is compared trimmed and in
        // capitals, so "Gastos no deducibles " matches too. If edtTotal cannot take the focus, it
        // stays where it is.
        if (NomFijoGasto.trimmed().toUpper() == u"GASTOS NO DEDUCIBLES" || GastoSinRFC) {
            if (puedeEnfocar(u->edtTotal)) u->edtTotal->setFocus();
        } else {
            u->cbxRFC->setFocus();
        }
    });
    activado(u->cbxTieneIVA, &TfrmAltaPolizaDiario::CalculaImportes);
    activado(u->cbxPorcIVA, &TfrmAltaPolizaDiario::CalculaImportes);
    onEnter(u->cbxTieneIVA, [this, u] {
        if (puedeEnfocar(u->cbxPorcIVA))
            u->cbxPorcIVA->setFocus();
        else if (GastoTieneIEPS)
            u->edtIVA->setFocus();
        else
            u->edtSubtotal->setFocus();
    });
    onEnter(u->cbxPorcIVA, [this, u] {
        QWidget *siguiente = GastoTieneIEPS ? static_cast<QWidget *>(u->edtIVA) : u->edtTotal;
        if (puedeEnfocar(siguiente)) siguiente->setFocus();
    });
    activado(u->cbxRFC, &TfrmAltaPolizaDiario::cbxRFCChange);
    onEnter(u->cbxRFC, [this, u] {
        if (GastoTieneIEPS || GastoParteExenta || GastoFlete)
            u->edtSubtotal->setFocus();
        else
            u->edtTotal->setFocus();
    });
    connect(u->btnAltaRFC, &QPushButton::clicked, this, &TfrmAltaPolizaDiario::btnAltaRFCClick);
    // The five fields share one handler, which receives the edit that was left. Capturing e by
    // value keeps the right pointer for each connection after the loop has moved on.
    for (QLineEdit *e : {u->edtSubtotal, u->edtIVA, u->edtRetIVA, u->edtRetISR, u->edtIEPS})
        connect(e, &QLineEdit::editingFinished, this,
                qv::ui::conCapturaNumerica(this, [this, e] { edtImporteExit(e); }));
    onEnter(u->edtSubtotal, [u] { u->edtIVA->setFocus(); });
    // The usual Enter path is edtSubtotal, edtIVA, edtRetIVA, edtRetISR, edtTotal, btnAgregar.
    // With GastoTieneIEPS set, edtIVA jumps straight to edtTotal if that field can take the focus.
    onEnter(u->edtIVA, [this, u] {
        if (GastoTieneIEPS && puedeEnfocar(u->edtTotal))
            u->edtTotal->setFocus();
        else
            u->edtRetIVA->setFocus();
    });
    onEnter(u->edtRetIVA, [u] { u->edtRetISR->setFocus(); });
    onEnter(u->edtRetISR, [u] { u->edtTotal->setFocus(); });
    onEnter(u->edtIEPS, [u] { u->edtTotal->setFocus(); });
    connect(u->edtTotal, &QLineEdit::editingFinished, this,
            qv::ui::conCapturaNumerica(this, [this] { edtTotalExit(); }));
    onEnter(u->edtTotal, [this, u] {
        // Cleared before the focus moves, so that an editingFinished raised by leaving the field
        // runs edtTotalExit with the flag already false.
        ImportesTecleados = false;
        u->btnAgregar->setFocus();
    });
    connect(u->btnSelCFDI, &QPushButton::clicked, this, &TfrmAltaPolizaDiario::btnSelCFDIClick);
    u->btnSelCFDI->setToolTip(QStringLiteral("Seleccione el xml del comprobante"));
    connect(u->btnAgregar, &QPushButton::clicked, this,
            qv::ui::conCapturaNumerica(this, [this] { btnAgregarClick(); }));

    // Sundry debtor.
    activado(u->cbxNomDeudoresDiv, &TfrmAltaPolizaDiario::cbxNomDeudoresDivChange);
    onEnter(u->cbxNomDeudoresDiv, [this, u] {
        cbxNomDeudoresDivChange();
        u->edtDescDeudorDiv->setFocus();
    });
    onEnter(u->edtDescDeudorDiv, [u] { u->cbxCtasMayor->setFocus(); });

    // Free lines.
    activado(u->cbxCtasMayorCapLib, &TfrmAltaPolizaDiario::cbxCtasMayorCapLibChange);
    onEnter(u->cbxCtasMayorCapLib, [this, u] {
        cbxCtasMayorCapLibChange();
        u->cbxNomSubCtaCap->setFocus();
    });
    activado(u->cbxNomSubCtaCap, &TfrmAltaPolizaDiario::cbxNomSubCtaCapChange);
    onEnter(u->cbxNomSubCtaCap, [this, u] {
        cbxNomSubCtaCapChange();
        u->edtReferencia->setFocus();
    });
    onEnter(u->edtReferencia, [u] { u->edtDescripcion->setFocus(); });
    onEnter(u->edtDescripcion, [u] { u->edtCargo->setFocus(); });
    connect(u->edtCargo, &QLineEdit::editingFinished, this,
            qv::ui::conCapturaNumerica(this, [this] { edtCargoExit(); }));
    connect(u->edtAbono, &QLineEdit::editingFinished, this,
            qv::ui::conCapturaNumerica(this, [this] { edtAbonoExit(); }));
    onEnter(u->edtCargo, qv::ui::conCapturaNumerica(this, [this, u] {
                edtCargoExit();
                // Enter keeps one side of the line: with 80 in edtAbono, a charge of 150 empties
                // the credit, while an empty charge leaves the 80 alone. edtAbono does the same in
                // reverse.
                if (!u->edtCargo->text().isEmpty()) u->edtAbono->clear();
                u->edtAbono->setFocus();
            }));
    onEnter(u->edtAbono, qv::ui::conCapturaNumerica(this, [this, u] {
                edtAbonoExit();
                if (!u->edtAbono->text().isEmpty()) u->edtCargo->clear();
                u->btnEnviarCapLib->setFocus();
            }));
    connect(u->btnEnviarCapLib, &QPushButton::clicked, this,
            qv::ui::conCapturaNumerica(this, [this] { btnEnviarCapLibClick(); }));

    // Supplier invoices and advances.
    activado(u->cbxNomProveedor, &TfrmAltaPolizaDiario::cbxNomProveedorChange);
    onEnter(u->cbxNomProveedor, [this] {
        cbxNomProveedorChange();
        // Enter goes on to the same selection as btnSelCteAnt, once the supplier handler has run;
        // choosing from the list runs the supplier handler alone.
        btnSelCteAntClick();
    });
    connect(u->btnSelCteAnt, &QPushButton::clicked, this, &TfrmAltaPolizaDiario::btnSelCteAntClick);
    connect(u->btnEnviarFac, &QPushButton::clicked, this,
            qv::ui::conCapturaNumerica(this, [this] { btnEnviarFacClick(); }));
    connect(u->btnAplicarAnt, &QPushButton::clicked, this,
            qv::ui::conCapturaNumerica(this, [this] { btnAplicarAntClick(); }));
    connect(u->btnAplicarAnticipos, &QPushButton::clicked, this,
            qv::ui::conCapturaNumerica(this, [this] { btnAplicarAnticiposClick(); }));
    // Lets several invoices be marked at once with Ctrl or Shift.
    u->lbxFacturas->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Qt sends cellEntered for plain mouse movement only while the grid has mouse tracking on. The
    // hint is worked out at that moment for the row under the pointer.
    connect(u->grdPolizaDoc, &QTableWidget::cellEntered, this, [this, u](int row, int col) {
        if (col == cdTotal) u->grdPolizaDoc->setToolTip(HintTotal(row));
    });

    // Enter clicks these buttons, so a path that ends on one, such as edtTotal to btnAgregar, can
    // be finished from the keyboard.
    for (QPushButton *b : {u->btnAgregar, u->btnEnviarCapLib, u->btnSelCteAnt, u->btnEnviarFac, u->btnAplicarAnt,
                           u->btnAplicarAnticipos, u->btnSelCFDI, u->btnAltaRFC})
        qv::ui::enterClicks(b);
}
