#include "freight/TfrmAltaTarifaClaseCiudad.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/NumeroRegistro.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Lista.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaTarifaClaseCiudad.h"

#include <QTableView>

TfrmAltaTarifaClaseCiudad *frmAltaTarifaClaseCiudad = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaTarifaClaseCiudad, frmAltaTarifaClaseCiudad)

namespace {
constexpr int kColIDCiudadTarifa = 6;
// Per city, date and class the sum of its tariffs, the most recent date
// first within each city.
const char *const kSqlGrupos =
    "SELECT idciudad, claveciudad, nomciudad, fecha, numclase, SUM(tarifa) AS tarifa FROM vista_tarifas_clase_ciudad "
    "WHERE idempresa = :e AND idsucursal = :s";
const char *const kAgrupa = " GROUP BY idciudad, claveciudad, nomciudad, fecha, numclase ORDER BY claveciudad, fecha DESC";
}  // namespace

TfrmAltaTarifaClaseCiudad::TfrmAltaTarifaClaseCiudad(QWidget *parent)
    : VentanaCatalogo(parent), ui(std::make_unique<Ui::TfrmAltaTarifaClaseCiudad>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    montaCatalogo(u->grdTarifasClaseCiudad,
                  {{QStringLiteral("Ciudad")},
                   {QStringLiteral("1a.")},
                   {QStringLiteral("2a.")},
                   {QStringLiteral("3a.")},
                   {QStringLiteral("4a.")},
                   {QStringLiteral("5a.")},
                   {QStringLiteral("IDCiudad"), 0, true}},
                  u->btnGuardar, u->btnLimpiar, u->btnSalir);
    for (int c = 1; c <= 5; ++c) lista_->modelo()->alineacion.insert(c, Qt::AlignRight | Qt::AlignVCenter);
    u->dtpFecha->setDate(QDate::currentDate());
    // The cities of the company and branch by key, with their ids and names.
    qv::db::Query q(func->Conexion(), QStringLiteral("SELECT idciudad, claveciudad, nomciudad FROM vista_ciudades "
                                                     "WHERE idempresa = :e AND idsucursal = :s ORDER BY claveciudad"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    QStringList ids{QStringLiteral("0")}, claves{QStringLiteral("[Seleccione]")}, nombres{QStringLiteral("[Seleccione]")};
    for (q.open(); !q.eof(); q.next()) {
        ids << q.field(QStringLiteral("idciudad")).asString();
        claves << q.field(QStringLiteral("claveciudad")).asString();
        nombres << q.field(QStringLiteral("nomciudad")).asString();
    }
    q.close();
    qv::ui::Lista(u->cbxCveCiudad).assign(claves);
    cbxIDCiudad.assign(ids);
    cbxNomCiudad.assign(nombres);
    connect(u->cbxCveCiudad, &QComboBox::activated, this, [this] { cbxCveCiudadChange(); });
    connect(u->grdTarifasClaseCiudad, &QTableView::clicked, this,
            [this](const QModelIndex &i) { grdTarifasClaseCiudadSelectCell(i.row()); });
    connect(u->btnVistaPrevia, &QPushButton::clicked, this, [this] { vistaPrevia(TituloReporte); });
    connect(u->btnImprimir, &QPushButton::clicked, this, [this] { imprime(TituloReporte); });
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, [this] { enviaExcel(TituloReporte, {1, 2, 3, 4, 5}); });
    qv::ui::onEnter(u->cbxCveCiudad, [this, u] {
        cbxCveCiudadChange();
        if (IDCiudad > 0) u->edt1a->setFocus();
    });
    const auto edits = clases();
    for (size_t i = 0; i < edits.size(); ++i) {
        QWidget *siguiente = i + 1 < edits.size() ? static_cast<QWidget *>(edits[i + 1]) : u->btnGuardar;
        qv::ui::onEnter(edits[i], qv::ui::conCapturaNumerica(this, [e = edits[i], siguiente] {
                            qv::ui::importeDe(e);
                            siguiente->setFocus();
                        }));
    }
    qv::ui::anchoDeImportes(this);
}

TfrmAltaTarifaClaseCiudad::~TfrmAltaTarifaClaseCiudad() {
    callaCampos();
    if (frmAltaTarifaClaseCiudad == this) frmAltaTarifaClaseCiudad = nullptr;
}

std::array<QLineEdit *, 5> TfrmAltaTarifaClaseCiudad::clases() const {
    return {ui->edt1a, ui->edt2a, ui->edt3a, ui->edt4a, ui->edt5a};
}

// One row per city: its most recent group of tariffs.
void TfrmAltaTarifaClaseCiudad::FormShow() {
    LimpiarCaptura();
    qv::db::Query q(func->Conexion(), QString::fromLatin1(kSqlGrupos) + QString::fromLatin1(kAgrupa));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    ModeloRejilla *m = lista_->modelo();
    m->inicia();
    m->recorta(0);
    QString ciudad, fecha;
    int fila = -1;
    for (q.open(); !q.eof(); q.next()) {
        const QString id = q.field(QStringLiteral("idciudad")).asString();
        const QString dia = q.field(QStringLiteral("fecha")).asString().left(10);
        if (id == ciudad && dia != fecha) continue;  // an older group of the same city
        if (id != ciudad) {
            ciudad = id;
            fecha = dia;
            fila = m->agregaFila();
            m->ponCelda(0, fila,
                        q.field(QStringLiteral("claveciudad")).asString() + QLatin1Char('-') +
                            q.field(QStringLiteral("nomciudad")).asString());
            for (int c = 1; c <= 5; ++c) m->ponCelda(c, fila, qv::conMascara(qv::Currency()));
            m->ponCelda(kColIDCiudadTarifa, fila, id);
        }
        const int clase = int(q.field(QStringLiteral("numclase")).asInt64());
        if (clase >= 1 && clase <= 5)
            m->ponCelda(clase, fila, qv::conMascara(q.field(QStringLiteral("tarifa")).asCurrency()));
    }
    q.close();
    if (m->rowCount() == 0) m->agregaFila();
    m->termina();
    lista_->ajusta();
    ui->cbxCveCiudad->setFocus();
}

void TfrmAltaTarifaClaseCiudad::LimpiarCaptura() {
    ui->cbxCveCiudad->setCurrentIndex(0);
    ui->edtCiudad->clear();
    IDCiudad = 0;
    for (QLineEdit *e : clases()) e->clear();
}

void TfrmAltaTarifaClaseCiudad::cbxCveCiudadChange() {
    const int i = ui->cbxCveCiudad->currentIndex();
    IDCiudad = i > 0 ? cbxIDCiudad.item(i).toInt() : 0;
    NomCiudad = i > 0 ? cbxNomCiudad.item(i) : QString();
    ui->edtCiudad->setText(NomCiudad);
    MostrarTarifasCiudad();
}

// The city's most recent group in the five edits (0.00 for a class it lacks).
void TfrmAltaTarifaClaseCiudad::MostrarTarifasCiudad() {
    const auto edits = clases();
    for (QLineEdit *e : edits) e->setText(qv::conMascara(qv::Currency()));
    if (IDCiudad <= 0) return;
    qv::db::Query q(func->Conexion(), QString::fromLatin1(kSqlGrupos) + QStringLiteral(" AND idciudad = :c") +
                                          QString::fromLatin1(kAgrupa));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    q.bind(QStringLiteral("c"), IDCiudad);
    q.open();
    const QString fecha = q.eof() ? QString() : q.field(QStringLiteral("fecha")).asString().left(10);
    for (; !q.eof() && q.field(QStringLiteral("fecha")).asString().left(10) == fecha; q.next()) {
        const int clase = int(q.field(QStringLiteral("numclase")).asInt64());
        if (clase >= 1 && clase <= 5)
            edits[size_t(clase - 1)]->setText(qv::conMascara(q.field(QStringLiteral("tarifa")).asCurrency()));
    }
}

void TfrmAltaTarifaClaseCiudad::grdTarifasClaseCiudadSelectCell(int fila) {
    const int id = lista_->celda(kColIDCiudadTarifa, fila).toInt();
    if (id <= 0) return;
    ui->cbxCveCiudad->setCurrentIndex(std::max(0, cbxIDCiudad.indexOf(QString::number(id))));
    IDCiudad = id;
    NomCiudad = cbxNomCiudad.item(ui->cbxCveCiudad->currentIndex());
    ui->edtCiudad->setText(NomCiudad);
    const auto edits = clases();
    for (int c = 1; c <= 5; ++c) edits[size_t(c - 1)]->setText(lista_->celda(c, fila));
}

void TfrmAltaTarifaClaseCiudad::btnGuardarClick() {
    auto *u = ui.get();
    const int i = u->cbxCveCiudad->currentIndex();
    IDCiudad = i > 0 ? cbxIDCiudad.item(i).toInt() : 0;
    if (IDCiudad <= 0) {
        qv::ui::message(QStringLiteral("Seleccione una ciudad"), qv::ui::Icon::Warning);
        u->cbxCveCiudad->setFocus();
        return;
    }
    std::array<qv::Currency, 5> importes;
    const auto edits = clases();
    bool alguna = false;
    for (size_t c = 0; c < edits.size(); ++c) {
        importes[c] = qv::ui::importeDe(edits[c]);
        alguna = alguna || importes[c] > qv::Currency();
    }
    if (!alguna) {
        qv::ui::message(
            QStringLiteral("No ha capturado ninguna tarifa, si no tiene tarifas no es necesario guardarlas"),
            qv::ui::Icon::Warning);
        u->edt1a->setFocus();
        return;
    }
    // The five classes land together: a refused one keeps none of the group.
    const QDateTime fecha(u->dtpFecha->date(), QTime());
    const int r = qv::data::guardaCambios([&] {
        int resultado = 1;
        for (size_t c = 0; c < importes.size() && resultado > 0; ++c)
            if (importes[c] > qv::Currency()) {
                resultado = func->AltaTarifaClaseCiudad(IDCiudad, int(c) + 1, importes[c], fecha);
                if (resultado <= 0)
                    func->MensajeError += QStringLiteral("(Clase: %1). ").arg(c + 1);
            }
        return resultado;
    });
    if (r <= 0) return;
    const int fila = lista_->filaDe(kColIDCiudadTarifa, QString::number(IDCiudad));
    if (fila >= 0)
        for (size_t c = 0; c < importes.size(); ++c)
            if (importes[c] > qv::Currency()) lista_->ponCelda(int(c) + 1, fila, qv::conMascara(importes[c]));
    btnLimpiarClick();
}

void TfrmAltaTarifaClaseCiudad::btnLimpiarClick() {
    LimpiarCaptura();
    ui->cbxCveCiudad->setFocus();
}
