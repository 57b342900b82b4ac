/*
 * Lists the active folio settings of the company for one document kind and version, and opens the
 * invoice or payment window bound to the one picked. The opener sets the mode fields before the
 * first show, because that show runs the query and fills the radio buttons. The buttons and the
 * two lists of ids and versions share one index, so row i of each describes the same setting.
 * Applying validates the choice, picks the window class from TipoComprobante and passes the chosen
 * folio on as a map of modes.
 */
#include "sales/factura/TfrmSelTipoFacturacion.h"

#include "data/TdbmAdministrativo.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmSelTipoFacturacion.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QShowEvent>

TfrmSelTipoFacturacion *frmSelTipoFacturacion = nullptr;

QV_REGISTRA_VENTANA(TfrmSelTipoFacturacion, frmSelTipoFacturacion, QV_MODO(VersionCFDI), QV_MODO(TipoComprobante),
                    QV_MODO(ModoConsulta), QV_MODO(ModoRecreacion))

TfrmSelTipoFacturacion::TfrmSelTipoFacturacion(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmSelTipoFacturacion>()) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    grupo_ = new QButtonGroup(this);
    connect(ui->btnAplicar, &QPushButton::clicked, this, [this] { btnAplicarClick(); });
    connect(ui->btnSalir, &QPushButton::clicked, this, [this] { btnSalirClick(); });
    qv::ui::enterClicks(ui->btnAplicar);
    FormCreate();
}

TfrmSelTipoFacturacion::~TfrmSelTipoFacturacion() = default;

void TfrmSelTipoFacturacion::FormCreate() {
    TipoComprobante = QStringLiteral("Factura CFD");
}

void TfrmSelTipoFacturacion::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // The list is read at the first show only. A later show, such as after being minimised or
    // hidden, keeps the user's choice.
    if (mostrada_) return;
    mostrada_ = true;
    FormShow();
}

void TfrmSelTipoFacturacion::FormShow() {
    // Deleting a radio button also takes it out of its layout and its button group. The three
    // lists are emptied together because they are read by the same index.
    for (QRadioButton *r : rgpTipoFac) delete r;
    rgpTipoFac.clear();
    rgpIDTipoFac.clear();
    rgpVersion.clear();
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT idempresafolio, tiporegimenisr, serie, version FROM vista_empresas_folios "
                                   "WHERE idempresa = :e AND nomcomprobante = :c AND activo = 1 AND version = :v "
                                   "ORDER BY serie"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("c"), TipoComprobante);
    q.bind(QStringLiteral("v"), VersionCFDI.trimmed());
    q.open();
    for (; !q.eof(); q.next()) {
        const QString regimen = q.field(QStringLiteral("tiporegimenisr")).asString();
        const QString serie = q.field(QStringLiteral("serie")).asString();
        // Regime "General" with series "A" reads "General Serie A"; with a blank series it reads
        // "General (Sin Serie) ".
        auto *r = new QRadioButton(serie.trimmed().isEmpty() ? regimen + QStringLiteral(" (Sin Serie) ")
                                                             : regimen + QStringLiteral(" Serie ") + serie,
                                   ui->rgpTipoFac);
        ui->rgpTipoFac->layout()->addWidget(r);
        grupo_->addButton(r);
        rgpTipoFac << r;
        rgpIDTipoFac.add(q.field(QStringLiteral("idempresafolio")).asString());
        rgpVersion.add(q.field(QStringLiteral("version")).asString());
    }
    // With at least one row there is a default choice, so Enter on the apply button is enough to
    // go on.
    if (!rgpTipoFac.isEmpty()) rgpTipoFac.first()->setChecked(true);
    ui->btnAplicar->setFocus();
}

// The position of the checked button, or -1 when the list is empty or nothing is checked.
int TfrmSelTipoFacturacion::itemIndex() const {
    for (int i = 0; i < rgpTipoFac.size(); ++i)
        if (rgpTipoFac[i]->isChecked()) return i;
    return -1;
}

void TfrmSelTipoFacturacion::btnAplicarClick() {
    const int i = itemIndex();
    if (i < 0) {
        qv::ui::message(QStringLiteral("Seleccione un tipo de regimen"));
        return;
    }
    // A text that is no number converts to 0, which the test below refuses.
    IDEmpresaFolio = rgpIDTipoFac.item(i).trimmed().toInt();
    // A version set by the opener is kept; the row's own version is taken just when the opener
    // gave none.
    if (VersionCFDI.trimmed().isEmpty()) VersionCFDI = rgpVersion.item(i).trimmed();
    if (IDEmpresaFolio <= 0) {
        qv::ui::message(QStringLiteral("No se seleccionó un tipo de regimen válido"));
        return;
    }
    const QString version = VersionCFDI.trimmed();
    // Any other version ends here without a message and without opening a window.
    if (version != QLatin1String("3.3") && version != QLatin1String("4.0")) return;
    const bool pago = TipoComprobante == QLatin1String("Complemento Pago");
    const QString clase = pago ? QStringLiteral("TfrmAltaFacPagosV33") : QStringLiteral("TfrmAltaFacElecV33");
    // The class is looked up by name in the window registry, so a window that is not registered
    // gives a notice and is not opened.
    if (!qv::shell::VentanasRegistro::registrada(clase)) {
        qv::ui::message(QStringLiteral("Esta opción no está disponible en esta versión del sistema."),
                        qv::ui::Icon::Information);
        return;
    }
    // A payment receipt has one title whatever the mode. For the rest, consultation and new
    // invoices are told apart.
    QString titulo = pago           ? QStringLiteral("  -  COMPLEMENTO DE PAGO (Ver. ")
                     : ModoConsulta ? QStringLiteral("  -  CONSULTA/CANCELACIÓN DE CFDI (Ver. ")
                                    : QStringLiteral("  -  FACTURACIÓN ELECTRÓNICA (Ver. ");
    titulo += version + QStringLiteral(") ");
    // The new window starts with services and pesos as its defaults. Consultation mode is passed
    // on for invoices, while a payment window always gets false.
    const QVariantMap modos{{QStringLiteral("TipoProducto"), QStringLiteral("Servicios")},
                            {QStringLiteral("TipoMoneda"), QStringLiteral("Pesos")},
                            {QStringLiteral("IDEmpresaFolio"), IDEmpresaFolio},
                            {QStringLiteral("ModoConsulta"), pago ? false : ModoConsulta},
                            {QStringLiteral("VersionCFDI"), version},
                            {QStringLiteral("Origen"), QStringLiteral("SelTipoFac")}};
    VentanaAbierta = qv::shell::VentanasRegistro::abre(clase, this, titulo, modos);
}

void TfrmSelTipoFacturacion::btnSalirClick() {
    close();
}
