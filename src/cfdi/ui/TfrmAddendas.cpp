#include "cfdi/ui/TfrmAddendas.h"

#include "platform/ui/EnterKey.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

TfrmAddendas *frmAddendas = nullptr;

namespace formAddenda {
TFacturaAddendaPepsico *FacturaElec3 = nullptr;
std::function<void()> MostrarMenuPublico;
}  // namespace formAddenda

namespace {

// Every value of the addenda is at most ten characters long.
constexpr int kLongitud = 10;

QLineEdit *nuevaCaptura(QWidget *parent) {
    auto *edit = new QLineEdit(parent);
    edit->setMaxLength(kLongitud);
    return edit;
}

}  // namespace

TfrmAddendas::TfrmAddendas(QWidget *parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("QUORVANTA  -  ADDENDA"));

    PageControl1 = new QTabWidget(this);
    QFont negritas = PageControl1->font();
    negritas.setBold(true);
    PageControl1->setFont(negritas);

    tbsPepsico = new QWidget;
    QFont normal = tbsPepsico->font();
    normal.setBold(false);
    tbsPepsico->setFont(normal);
    PageControl1->addTab(tbsPepsico, QStringLiteral("Addenda PEPSICO"));

    lblNumProveedor = new QLabel(QStringLiteral("No. Proveedor"), tbsPepsico);
    edtNumProveedor = nuevaCaptura(tbsPepsico);
    lblOrdenCompra = new QLabel(QStringLiteral("Orden de Compra"), tbsPepsico);
    edtOrdenCompra = nuevaCaptura(tbsPepsico);
    lblSolicitudPago = new QLabel(QStringLiteral("Solicitud de Pago"), tbsPepsico);
    edtSolicitudPago = nuevaCaptura(tbsPepsico);
    lblNumProveedor->setBuddy(edtNumProveedor);
    lblOrdenCompra->setBuddy(edtOrdenCompra);
    lblSolicitudPago->setBuddy(edtSolicitudPago);

    btnOK = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"), tbsPepsico);
    btnOK->setFont(negritas);
    // Enter belongs to the fields' own handlers; the button takes it only
    // when it has the focus.
    btnOK->setAutoDefault(false);
    btnOK->setDefault(false);

    auto *rejilla = new QGridLayout(tbsPepsico);
    rejilla->setHorizontalSpacing(10);  // each label 10 pixels to the left of its edit
    const std::pair<QLabel *, QLineEdit *> filas[] = {
        {lblNumProveedor, edtNumProveedor}, {lblOrdenCompra, edtOrdenCompra}, {lblSolicitudPago, edtSolicitudPago}};
    int fila = 0;
    for (const auto &[etiqueta, captura] : filas) {
        rejilla->addWidget(etiqueta, fila, 0, Qt::AlignRight | Qt::AlignVCenter);
        rejilla->addWidget(captura, fila, 1);
        ++fila;
    }
    rejilla->addWidget(btnOK, fila, 1, Qt::AlignRight);
    rejilla->setRowStretch(fila + 1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);

    // The tab order starts at the order number, unlike the rows on screen.
    setTabOrder(edtOrdenCompra, edtSolicitudPago);
    setTabOrder(edtSolicitudPago, edtNumProveedor);
    setTabOrder(edtNumProveedor, btnOK);

    connect(btnOK, &QPushButton::clicked, this, &TfrmAddendas::btnOKClick);
    qv::ui::onEnter(edtNumProveedor, [this] { edtNumProveedorKeyPress(); });
    qv::ui::onEnter(edtOrdenCompra, [this] { edtOrdenCompraKeyPress(); });
    qv::ui::onEnter(edtSolicitudPago, [this] { edtSolicitudPagoKeyPress(); });
    qv::ui::enterClicks(btnOK);

    FormCreate();
}

TfrmAddendas::~TfrmAddendas() {
    if (frmAddendas == this) frmAddendas = nullptr;
}

void TfrmAddendas::FormCreate() {
    // Numbers typed and shown in the program use "." for decimals and "," for
    // thousands whatever the desktop's settings; dates are always written
    // "dd/MM/yyyy" explicitly.  The desktop's warning beep has no switch here.
    const QLocale actual;
    if (actual.decimalPoint() != QLatin1String(".") || actual.groupSeparator() != QLatin1String(","))
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Mexico));
}

bool TfrmAddendas::MuestraPepsico() const {
    const QString tipo = TipoAddenda.trimmed().toUpper();
    return tipo == QLatin1String("PEPSICO") || tipo == QLatin1String("TODAS");
}

bool TfrmAddendas::PaginaPepsicoVisible() const {
    return PageControl1->isTabVisible(PageControl1->indexOf(tbsPepsico)) && tbsPepsico->isVisibleTo(this);
}

void TfrmAddendas::FormShow() {
    const int pagina = PageControl1->indexOf(tbsPepsico);
    PageControl1->setTabVisible(pagina, false);
    tbsPepsico->setVisible(false);
    if (!MuestraPepsico()) return;
    PageControl1->setTabVisible(pagina, true);
    PageControl1->setCurrentIndex(pagina);
    tbsPepsico->setVisible(true);
    edtOrdenCompra->setText(OrdenCompra);
    edtSolicitudPago->setText(SolicitudPago);
    edtNumProveedor->setText(NumProveedor);
    edtOrdenCompra->setFocus();
}

void TfrmAddendas::btnOKClick() {
    if (MuestraPepsico()) {
        OrdenCompra = edtOrdenCompra->text().trimmed();
        SolicitudPago = edtSolicitudPago->text().trimmed();
        NumProveedor = edtNumProveedor->text().trimmed();
    }
    close();
}

void TfrmAddendas::edtNumProveedorKeyPress() {
    edtOrdenCompra->setFocus();
}

void TfrmAddendas::edtOrdenCompraKeyPress() {
    edtSolicitudPago->setFocus();
}

void TfrmAddendas::edtSolicitudPagoKeyPress() {
    btnOK->setFocus();
}

void TfrmAddendas::FormClose() {
    const QString origen = Origen.trimmed();
    if (origen.isEmpty()) {
        if (formAddenda::MostrarMenuPublico) formAddenda::MostrarMenuPublico();
    } else if (origen == formAddenda::kFacturaElec3) {
        // The values go back as they stand: the edited ones after OK, the
        // opener's own otherwise.  The payment-request number has no edit in
        // the invoice window.
        if (TFacturaAddendaPepsico *factura = formAddenda::FacturaElec3) {
            factura->OrdenCompra = OrdenCompra;
            factura->SolicitudPago = SolicitudPago;
            factura->NumProveedor = NumProveedor;
            if (factura->edtOrdenCompra) factura->edtOrdenCompra->setText(OrdenCompra);
            if (factura->edtNumProveedor) factura->edtNumProveedor->setText(NumProveedor);
        }
    }
    // Freed once the close has finished; every opening creates a new dialog.
    deleteLater();
}

void TfrmAddendas::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TfrmAddendas::done(int result) {
    if (isVisible()) FormClose();
    QDialog::done(result);
}
