/*
 * Lets a company choose which entries of the SAT catalogues it works with. A static table names
 * the views, columns and two procedures of each catalogue, so one set of loading and saving
 * methods serves them all. Rows run from the views into the two list models behind the trees, and
 * ticked rows run back through Aplica, which calls the procedures inside one transaction.
 * CatalogoSAT ties the steps together: loading and saving look the catalogue up by it, so it must
 * be set before Carga or Aplica runs. On close, an opener that gave a key is told the catalogue.
 */
#include "pickers/TfrmFiltrosCatalogos.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "pickers/ReceptorFiltroCatalogo.h"
#include "platform/db/Query.h"
#include "platform/db/TextoBusqueda.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmFiltrosCatalogos.h"

#include <QCloseEvent>
#include <QMultiHash>
#include <QShowEvent>

TfrmFiltrosCatalogos *frmFiltrosCatalogos = nullptr;

// From the menu (any catalogue, nothing handed back) and as the CFDI windows'
// dialog for one catalogue.
QV_REGISTRA_VENTANA(TfrmFiltrosCatalogos, frmFiltrosCatalogos, QV_MODO(Origen), QV_MODO(CatalogoSAT))

using qv::sales::EntradaCatalogo;

namespace {

// The add and remove procedures, with what each one takes besides the
// company and user of the login state.
template <int (Tfunc::*F)(const QString &, const QString &)>
int conNombre(Tfunc &f, const QString &clave, const QString &nombre) {
    // The member function is a template argument, so each use yields a plain function whose
    // address fits the alta and elimina pointers of the table.
    return (f.*F)(clave, nombre);
}
template <int (Tfunc::*F)(const QString &)>
int soloClave(Tfunc &f, const QString &clave, const QString &) {
    // The description is dropped; the third parameter is there so that the signature matches the
    // table's pointers.
    return (f.*F)(clave);
}
// A vehicle configuration is added with no plate and model year 0: the
// waybill's vehicle register fills them.
int altaConfigAuto(Tfunc &f, const QString &clave, const QString &) {
    return f.AltaCatCPConfigAutotransporteEmp(clave, QString(), 0);
}

// Named because btnCargarBDClick compares against it; the table uses the same constant, so the two
// spellings cannot drift apart.
const char *const kProdServCP = "CP Catálogo de Productos y Servicios";

// The company's entries by key, to tick them in the whole catalogue by
// lookup rather than by walking the list once per entry.
class EntradasPorClave {
public:
    explicit EntradasPorClave(const std::vector<EntradaCatalogo> &entradas) {
        porClave_.reserve(qsizetype(entradas.size()));
        for (const EntradaCatalogo &e : entradas) porClave_.insert(e.clave, e.descripcion);
    }
    // Whether one of them has this key and this description.
    bool tiene(const EntradaCatalogo &e) const {
        // Equal keys lie next to each other in a QMultiHash, so the walk ends at the first
        // different key. If key "01" is stored with descriptions "A" and "B", an entry "01"/"B"
        // passes over "A" and is found, while "01"/"C" is not.
        for (auto it = porClave_.constFind(e.clave); it != porClave_.cend() && it.key() == e.clave; ++it)
            if (it.value() == e.descripcion) return true;
        return false;
    }

private:
    QMultiHash<QString, QString> porClave_;
};

}  // namespace

// Built on the first call and never changed afterwards, so the pointers BuscaCatalogo returns stay
// valid until the program ends. Initializers follow the field order of Catalogo; swapping the last
// two would make adding remove and removing add. FormCreate fills the combo in this same order.
const std::vector<TfrmFiltrosCatalogos::Catalogo> &TfrmFiltrosCatalogos::Catalogos() {
    // The carta porte catalogues of weight units, goods and hazardous
    // materials are shared by every firm and live in the central database;
    // catalogues 4 and 12 show the same units, by name and by key.
    static const std::vector<Catalogo> lista = {
        {"Uso CFDI", "vista_cat_usocfdi", "vista_cat_usocfdi_empresa", "cveusocfdi", "descripcion", "numusocfdi",
         conNombre<&Tfunc::AltaCatUsoCFDIEmp>, conNombre<&Tfunc::EliminarCatUsoCFDIEmp>},
        {"Forma Pago", "vista_cat_formapago", "vista_cat_formapago_empresa", "cveformapago", "descripcion",
         "numformapago", conNombre<&Tfunc::AltaCatFormaPagoEmp>, conNombre<&Tfunc::EliminarCatFormaPagoEmp>},
        {"Metodo Pago", "vista_cat_metodopago", "vista_cat_metodopago_empresa", "cvemetodopago", "descripcion",
         "nummetodopago", conNombre<&Tfunc::AltaCatMetodoPagoEmp>, conNombre<&Tfunc::EliminarCatMetodoPagoEmp>},
        {"Unidades de Medida", "vista_cat_claveunidad", "vista_cat_claveunidad_empresa", "claveunidad", "nomunidad",
         "nomunidad", conNombre<&Tfunc::AltaCatClaveUnidadEmp>, conNombre<&Tfunc::EliminarCatClaveUnidadEmp>},
        {"Tipo Relacion", "vista_cat_tiporelacion", "vista_cat_tiporelacion_empresa", "cvetiporelacion", "descripcion",
         "numtiporelacion", conNombre<&Tfunc::AltaCatTipoRelacionEmp>, conNombre<&Tfunc::EliminarCatTipoRelacionEmp>},
        {"Moneda", "vista_cat_moneda", "vista_cat_moneda_empresa", "cvemoneda", "descripcion", "nummoneda",
         soloClave<&Tfunc::AltaCatMonedaEmp>, soloClave<&Tfunc::EliminarCatMonedaEmp>},
        {"Fracción Arancelaria", "vista_cat_fraccionarancelaria", "vista_cat_fraccionarancelaria_empresa",
         "cvefraccion", "descripcion", "cvefraccion", soloClave<&Tfunc::AltaCatFraccionAranEmp>,
         soloClave<&Tfunc::EliminarCatFraccionAranEmp>},
        {"Unidad Aduana", "vista_cat_unidadaduana", "vista_cat_unidadaduana_empresa", "cveunidadad", "descripcion",
         "cveunidadad", soloClave<&Tfunc::AltaCatUnidadAduanaEmp>, soloClave<&Tfunc::EliminarCatUnidadAdEmp>},
        {"CP Clave Unidad Peso", "conta_general.vista_catcp_claveunidadpeso", "vista_catcp_claveunidadpeso_empresa",
         "claveunidad", "nomunidad", "claveunidad", soloClave<&Tfunc::AltaCatCPCveUnidadPesoEmp>,
         soloClave<&Tfunc::EliminarCatCPClaveUnidadPesoEmp>},
        {kProdServCP, "conta_general.vista_catcp_catprodserv", "vista_catcp_catprodserv_empresa", "claveprodserv",
         "descripcion", "claveprodserv", soloClave<&Tfunc::AltaCatCPCveProdServEmp>,
         soloClave<&Tfunc::EliminarCatCPCveProdServEmp>},
        {"CP Clave Producto STCC", "vista_catcp_claveprodstcc", "vista_catcp_claveprodstcc_empresa", "clavestcc",
         "descripcion", "clavestcc", soloClave<&Tfunc::AltaCatCPCveProdSTCCEmp>,
         soloClave<&Tfunc::EliminarCatCPCveProdSTCCEmp>},
        {"CP Clave Unidad", "vista_cat_claveunidad", "vista_catcp_claveunidad_empresa", "claveunidad", "nomunidad",
         "claveunidad", soloClave<&Tfunc::AltaCatCPClaveUnidadEmp>, soloClave<&Tfunc::EliminarCatCPClaveUnidadEmp>},
        {"CP ConfigAutotransporte", "vista_catcp_configautotransporte", "vista_catcp_configautotransporte_empresa",
         "cveconfigauto", "descripcion", "cveconfigauto", altaConfigAuto,
         soloClave<&Tfunc::EliminarCatCPConfigAutoEmp>},
        {"CP Material Peligroso", "conta_general.vista_catcp_materialpeligroso",
         "vista_catcp_materialpeligroso_empresa", "clavematpeligroso", "descripcion", "clavematpeligroso",
         soloClave<&Tfunc::AltaCatCPMatPeligrosoEmp>, soloClave<&Tfunc::EliminarCatCPMatPeligrosoEmp>},
        {"CP SubtipoRem", "vista_catcp_subtiporem", "vista_catcp_subtiporem_empresa", "cvesubtiporem", "nomremolque",
         "cvesubtiporem", soloClave<&Tfunc::AltaCatCPSubtipoRemEmp>, soloClave<&Tfunc::EliminarCatCPSubtipoRemEmp>},
        {"CP Tipo Permiso", "vista_catcp_tipopermiso", "vista_catcp_tipopermiso_empresa", "clavetipopermiso",
         "descripcion", "clavetipopermiso", soloClave<&Tfunc::AltaCatCPTipoPermisoEmp>,
         soloClave<&Tfunc::EliminarCatCPTipoPermisoEmp>},
    };
    return lista;
}

const TfrmFiltrosCatalogos::Catalogo *TfrmFiltrosCatalogos::BuscaCatalogo(const QString &nombre) {
    // Linear search over a short table. Callers must test for null, which is what a blank or
    // unlisted CatalogoSAT gives.
    for (const Catalogo &c : Catalogos())
        if (ReceptorFiltroCatalogo::esCatalogo(nombre, c.nombre)) return &c;
    return nullptr;
}

TfrmFiltrosCatalogos::TfrmFiltrosCatalogos(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmFiltrosCatalogos>()) {
    ui->setupUi(this);
    // Closing destroys the object, so whatever the opener is to receive has to be handed over from
    // closeEvent.
    setAttribute(Qt::WA_DeleteOnClose);
    // The views do not own their models; both are members of this window and are refilled in
    // place, so they are attached once here.
    ui->trvCatalogo->setModel(&Empresa);
    ui->trvCatalogoFiltro->setModel(&Completo);
    // Connected before FormCreate fills the combo, which is why that method blocks the combo's
    // signals.
    connect(ui->cbxCatalogo, &QComboBox::currentIndexChanged, this, [this] { cbxCatalogoChange(); });
    connect(ui->btnSeleccionarCatalogo, &QPushButton::clicked, this, [this] { btnSeleccionarCatalogoClick(); });
    connect(ui->btnActualizar, &QPushButton::clicked, this, [this] { btnActualizarClick(); });
    connect(ui->btnFiltrar, &QPushButton::clicked, this, [this] { btnFiltrarClick(); });
    connect(ui->btnBuscar, &QPushButton::clicked, this, [this] { btnBuscarClick(); });
    connect(ui->btnCargarBD, &QPushButton::clicked, this, [this] { btnCargarBDClick(); });
    connect(ui->btnVerCatalogo, &QPushButton::clicked, this, [this] { btnVerCatalogoClick(); });
    connect(ui->btnEliminarSel, &QPushButton::clicked, this, [this] { btnEliminarSelClick(); });
    connect(ui->btnLimpiar, &QPushButton::clicked, this, [this] { btnLimpiarClick(); });
    connect(ui->btnSalir, &QPushButton::clicked, this, [this] { btnSalirClick(); });
    // A plain QWidget does not close on Escape as a QDialog does, so the exit button supplies the
    // key.
    ui->btnSalir->setShortcut(QKeySequence(Qt::Key_Escape));
    // Enter in the search text searches; on a button it presses it.
    qv::ui::onEnter(ui->edtBuscar, [this] { ui->btnBuscar->click(); });
    // Must come after setupUi, since it covers the buttons that exist at this moment; one created
    // later needs its own call.
    for (QPushButton *b : findChildren<QPushButton *>()) qv::ui::enterClicks(b);
    FormCreate();
}

TfrmFiltrosCatalogos::~TfrmFiltrosCatalogos() {
    // The global is cleared only if it still points to this window, so that destroying an older
    // instance does not wipe the pointer to a newer one.
    if (frmFiltrosCatalogos == this) frmFiltrosCatalogos = nullptr;
}

void TfrmFiltrosCatalogos::FormCreate() {
    // Adding the first item to an empty combo moves its index from -1 to 0, which would otherwise
    // run cbxCatalogoChange while the list is still being built.
    QSignalBlocker b(ui->cbxCatalogo);
    ui->cbxCatalogo->clear();
    ui->cbxCatalogo->addItem(QStringLiteral("[Seleccione]"));
    for (const Catalogo &c : Catalogos()) ui->cbxCatalogo->addItem(QString::fromUtf8(c.nombre));
    ui->cbxCatalogo->setCurrentIndex(0);
}

void TfrmFiltrosCatalogos::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Qt also sends a show event when the window comes back from being minimized. Running FormShow
    // again would reset the combo and throw away the user's unsaved ticks.
    if (mostrada_) return;
    mostrada_ = true;
    FormShow();
}

// The opener's catalogue, spelled exactly as the combo lists it, is loaded
// at once and the window stays on it; otherwise the user chooses one.
void TfrmFiltrosCatalogos::FormShow() {
    auto *u = ui.get();
    // Starting from no selection makes any match below a real index change, so cbxCatalogoChange
    // empties the trees before the load, not after it.
    u->cbxCatalogo->setCurrentIndex(-1);
    const QString pedido = CatalogoSAT.trimmed();
    if (!pedido.isEmpty())
        for (int i = 0; i < u->cbxCatalogo->count(); ++i)
            if (u->cbxCatalogo->itemText(i).trimmed() == pedido) {
                // With CatalogoSAT "Moneda", the sixth table entry, the match is at index 6,
                // because "[Seleccione]" occupies index 0.
                u->cbxCatalogo->setCurrentIndex(i);
                break;
            }
    u->cbxCatalogo->setEnabled(true);
    u->btnSeleccionarCatalogo->setVisible(true);
    // Above 0 leaves out both -1, when nothing matched, and 0, the "[Seleccione]" item.
    if (u->cbxCatalogo->currentIndex() > 0) {
        u->cbxCatalogo->setEnabled(false);
        // The button is hidden and not disabled because click() has no effect on a disabled
        // button, and the next line relies on it to load the catalogue.
        u->btnSeleccionarCatalogo->setVisible(false);
        u->btnSeleccionarCatalogo->click();
    }
    // The filter tab stays hidden until btnFiltrarClick reveals it, although its list has already
    // been loaded when the opener named a catalogue.
    u->PageControl->setTabVisible(u->PageControl->indexOf(u->tbsCatalogoFiltro), false);
    u->PageControl->setCurrentWidget(u->tbsCatalogo);
}

void TfrmFiltrosCatalogos::cbxCatalogoChange() {
    // Rows of the former catalogue must not stay on view under the new name, since their keys
    // would then be sent to another catalogue's procedures.
    ui->btnLimpiar->click();
}

void TfrmFiltrosCatalogos::btnSeleccionarCatalogoClick() {
    if (ui->cbxCatalogo->currentIndex() <= 0) return;
    // From here on CatalogoSAT, not the combo, decides what Carga reads.
    CatalogoSAT = ui->cbxCatalogo->currentText().trimmed();
    Carga();
    ui->PageControl->setCurrentWidget(ui->tbsCatalogo);
}

void TfrmFiltrosCatalogos::btnActualizarClick() {
    // Reloads whatever CatalogoSAT names, even if the combo has moved on; a name that is not in
    // the table loads nothing.
    Carga();
}

void TfrmFiltrosCatalogos::Carga() {
    if (const Catalogo *c = BuscaCatalogo(CatalogoSAT)) {
        // One read of the company's list serves both trees.
        const std::vector<EntradaCatalogo> empresa = LeeEmpresa(*c);
        // The same vector is read again on the next line to set the ticks, so it must not be moved
        // from here.
        Empresa.asigna(empresa);
        CargaCompleto(*c, QString(), empresa);
    }
}

void TfrmFiltrosCatalogos::btnFiltrarClick() {
    auto *u = ui.get();
    u->PageControl->setTabVisible(u->PageControl->indexOf(u->tbsCatalogoFiltro), true);
    u->PageControl->setCurrentWidget(u->tbsCatalogoFiltro);
    u->edtBuscar->setFocus();
}

void TfrmFiltrosCatalogos::btnBuscarClick() {
    if (ui->cbxCatalogo->currentIndex() <= 0) return;
    CatalogoSAT = ui->cbxCatalogo->currentText().trimmed();
    // Refills the filter tree alone, discarding ticks not yet applied. A blank search text brings
    // back the whole catalogue.
    if (const Catalogo *c = BuscaCatalogo(CatalogoSAT)) CargarCatalogoCompleto(*c, ui->edtBuscar->text().trimmed());
}

void TfrmFiltrosCatalogos::btnCargarBDClick() {
    if (ui->cbxCatalogo->currentIndex() <= 0) {
        qv::ui::message(QStringLiteral("Seleccione el catálogo que desea filtrar"));
        ui->cbxCatalogo->setFocus();
        return;
    }
    // Set before Aplica, which takes the procedures from this name and not from a parameter.
    CatalogoSAT = ui->cbxCatalogo->currentText().trimmed();
    const Catalogo *c = BuscaCatalogo(CatalogoSAT);
    if (!c) return;
    // Every ticked entry is sent, those the company already has too: the
    // procedure keeps an entry it already holds as it is.
    if (!Aplica(Completo.marcadas(), true)) return;
    qv::ui::message(QStringLiteral("Se aplicaron los cambios correctamente"));
    // The goods catalogue is the largest: its trees stay as they are.
    if (qstrcmp(c->nombre, kProdServCP) != 0) ui->btnActualizar->click();
}

void TfrmFiltrosCatalogos::btnVerCatalogoClick() {
    // The reload goes through Carga with a blank search, so a narrowed filter tree becomes the
    // full catalogue again.
    ui->btnActualizar->click();
    ui->PageControl->setCurrentWidget(ui->tbsCatalogo);
}

void TfrmFiltrosCatalogos::btnEliminarSelClick() {
    if (ui->cbxCatalogo->currentIndex() <= 0) {
        qv::ui::message(QStringLiteral("Seleccione el catálogo que desea modificar"));
        ui->cbxCatalogo->setFocus();
        return;
    }
    // Unlike the add, this keeps the name already in CatalogoSAT and does not read the combo
    // again.
    const Catalogo *c = BuscaCatalogo(CatalogoSAT);
    if (!c) return;
    if (!Aplica(Empresa.marcadas(), false)) return;
    qv::ui::message(QStringLiteral("Se eliminaron correctamente"));
    // The whole catalogue keeps its ticks until the next load.
    CargarCatalogoEmpresa(*c);
}

void TfrmFiltrosCatalogos::btnLimpiarClick() {
    // Empties the two models in the window; no procedure is called, so the company's stored list
    // is unchanged.
    Empresa.limpia();
    Completo.limpia();
}

void TfrmFiltrosCatalogos::btnSalirClick() {
    close();
}

void TfrmFiltrosCatalogos::closeEvent(QCloseEvent *event) {
    // Runs before the base handler, while the window and its parent link are still whole.
    FormClose();
    QWidget::closeEvent(event);
}

// The caller's lists of the catalogue are refilled however the window
// closes; from the menu nothing is handed back (the registry shows the menu
// again).
void TfrmFiltrosCatalogos::FormClose() {
    if (entregado_ || Origen.trimmed().isEmpty()) return;
    // Set before the call below, so a receiver that causes another close of this window does not
    // get a second delivery.
    entregado_ = true;
    // A receiver set by the opener wins. Otherwise the parent is tried, and the cast yields null
    // when it does not implement the interface, in which case nothing is delivered.
    ReceptorFiltroCatalogo *receptor = Receptor ? Receptor : dynamic_cast<ReceptorFiltroCatalogo *>(parentWidget());
    if (receptor) receptor->RecibeFiltroCatalogo({Origen, CatalogoSAT});
}

// Builds its statement from the table row. For "Moneda" it reads cvemoneda and descripcion from
// vista_cat_moneda_empresa, ordered by nummoneda; the company number is the one value that is
// bound.
std::vector<EntradaCatalogo> TfrmFiltrosCatalogos::LeeEmpresa(const Catalogo &c) const {
    std::vector<EntradaCatalogo> filas;
    // View and column names come from the fixed table, never from the user.
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT %1, %2 FROM %3 WHERE idempresa = :e ORDER BY %4")
                        .arg(QLatin1String(c.clave), QLatin1String(c.descripcion), QLatin1String(c.vistaEmpresa),
                             QLatin1String(c.orden)));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.setFetchWhole(true);
    // Values are taken by position, so the SELECT must keep the key first and the description
    // second. Rows start unticked: in this tree a tick means removal.
    for (q.open(); !q.eof(); q.next()) filas.push_back({q.value(0).toString(), q.value(1).toString(), false});
    return filas;
}

void TfrmFiltrosCatalogos::CargarCatalogoEmpresa(const Catalogo &c) {
    Empresa.asigna(LeeEmpresa(c));
}

void TfrmFiltrosCatalogos::CargarCatalogoCompleto(const Catalogo &c, const QString &busqueda) {
    // The company's list is read afresh, so the ticks show what is stored now and not what the
    // other tree last displayed.
    CargaCompleto(c, busqueda, LeeEmpresa(c));
}

void TfrmFiltrosCatalogos::CargaCompleto(const Catalogo &c, const QString &busqueda,
                                         const std::vector<EntradaCatalogo> &empresa) {
    QString sql = QStringLiteral("SELECT %1, %2 FROM %3")
                      .arg(QLatin1String(c.clave), QLatin1String(c.descripcion), QLatin1String(c.vista));
    // The description holds the text searched for, accents and capitals
    // aside; "%" and "_" in it stand for any text and any one character.
    const QString texto = busqueda.trimmed();
    // The placeholder exists only when there is a search text, so the bind further down repeats
    // the same test; the two conditions have to change together.
    if (!texto.isEmpty()) sql += QStringLiteral(" WHERE sinacentos(%1) LIKE :p").arg(QLatin1String(c.descripcion));
    // Added last because SQL wants ORDER BY after the optional WHERE.
    sql += QStringLiteral(" ORDER BY %1").arg(QLatin1String(c.orden));
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo, sql);
    if (!texto.isEmpty())
        q.bind(QStringLiteral("p"), QLatin1Char('%') + qv::db::textoBusqueda(texto) + QLatin1Char('%'));
    q.setFetchWhole(true);
    // Built once before the loop, so that each catalogue row costs a hash lookup instead of a pass
    // through the company's list.
    const EntradasPorClave deEmpresa(empresa);
    std::vector<EntradaCatalogo> filas;
    for (q.open(); !q.eof(); q.next()) {
        EntradaCatalogo e{q.value(0).toString(), q.value(1).toString(), false};
        // Key and description must both match. An entry whose description differs between the two
        // views therefore appears unticked even though its key is in the company's list.
        e.marcada = deEmpresa.tiene(e);
        filas.push_back(std::move(e));
    }
    Completo.asigna(std::move(filas));
}

// Depends on CatalogoSAT naming the catalogue the entries came from. An empty list, or a name not
// in the table, counts as success and opens no transaction.
bool TfrmFiltrosCatalogos::Aplica(const std::vector<EntradaCatalogo> &entradas, bool agregar) {
    const Catalogo *c = BuscaCatalogo(CatalogoSAT);
    if (!c || entradas.empty()) return true;
    QString fallo;
    {
        // The inner block ends the transaction's life before the error message is shown, so it
        // does not stay open while the user reads.
        qv::db::Transaction t(func->Conexion());
        for (const EntradaCatalogo &e : entradas) {
            // The result is judged differently by direction: 0 stops an add but lets a removal go
            // on, while a negative result stops both.
            const int r = agregar ? c->alta(*func, e.clave, e.descripcion) : c->elimina(*func, e.clave, e.descripcion);
            // Removing an entry the company no longer has is no fault.
            if (agregar ? r <= 0 : r < 0) {
                // This text is also the failure flag. The " - " keeps it from being empty even if
                // key and description are both blank.
                fallo = e.clave + QStringLiteral(" - ") + e.descripcion;
                if (!func->MensajeError.trimmed().isEmpty())
                    fallo += QStringLiteral(". ") + func->MensajeError.trimmed();
                // The first refusal ends the run, so the message names a single entry, and the
                // commit below is skipped for the earlier ones too.
                break;
            }
        }
        if (fallo.isEmpty()) t.commit();
    }
    if (fallo.isEmpty()) return true;
    qv::ui::message(
        (agregar ? QStringLiteral("No se agregó al catálogo: ") : QStringLiteral("No se quitó del catálogo: ")) + fallo,
        qv::ui::Icon::Error);
    return false;
}
