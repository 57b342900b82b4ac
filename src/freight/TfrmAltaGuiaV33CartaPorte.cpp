// The waybill's carta porte tab (its lists, defaults and the company's
// insurers), the certificate box and the help document.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "freight/TfrmAltaGuiaV33.h"
#include "platform/db/Query.h"
#include "ui_TfrmAltaGuiaV33.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace {
// The first entry of a list whose text, upper-cased and trimmed, is `texto`.
int entradaGuia(const qv::ui::Lista &lista, const QString &texto) {
    for (int i = 0; i < lista.count(); ++i)
        if (lista.item(i).trimmed().toUpper() == texto) return i;
    return -1;
}
void inicioGuia(QComboBox *c) {
    c->setCurrentIndex(c->count() > 0 ? 0 : -1);
}
}  // namespace

void TfrmAltaGuiaV33::LlenarListasCartaPorte() {
    auto *u = ui.get();
    auto &l = ListasCP;
    using L = qv::ui::Lista;
    L via(u->cbxViaEntSal), pais(u->cbxPaisOriDes), peso(u->cbxUnidadPeso), bienes(u->cbxBienesTransp),
        unidad(u->cbxUnidadMerc), moneda(u->cbxCveMoneda), matPel(u->cbxMatPeligroso), emb(u->cbxTipoEmbalaje),
        frac(u->cbxFracArancelCP), materia(u->cbxTipoMateria), permiso(u->cbxTipoPermSCT), config(u->cbxConfigAuto),
        remolque(u->cbxRemolque), figura(u->cbxFiguraTrans), camion(u->cbxNumCamion), numRem(u->cbxNumRemolque);
    func->LlenaCatCveTransporte(via, l.cbxNomCveTrans, l.cbxCveTrans, l.cbxIDCveTrans);
    func->LlenaCatPais(pais, l.cbxCvePaisOriDes, l.cbxNomPaisOriDes, l.cbxIDCatPaisOriDes);
    func->LlenaCatClaveUnidadPeso(peso, l.cbxCveUnidadPeso, l.cbxNomUnidadPeso, l.cbxIDUnidadPeso);
    func->LlenaCatProdServCP(bienes, l.cbxCveBienesTransp, l.cbxNomBienesTransp, l.cbxIDBienesTransp, l.cbxEsMatPelig);
    func->LlenaCatClaveUnidadCP(unidad, l.cbxCveUnidadMerc, l.cbxNomUnidadMerc, l.cbxIDUnidadMerc);
    // The currency is chosen by its key ("MXN"); the key list is the shown one.
    func->LlenaCatMoneda(l.cbxMoneda, moneda, l.cbxNomMoneda, l.cbxIDMoneda, l.cbxTipoMoneda);
    func->LlenaCatMaterialPeligroso(matPel, l.cbxCveMatPel, l.cbxNomMatPel, l.cbxIDMatPel);
    func->LlenaCatTipoEmbalaje(emb, l.cbxCveTipoEmb, l.cbxNomTipoEmb, l.cbxIDTipoEmb);
    func->LlenaCatFraccionArancelaria(frac, l.cbxCveFracAran, l.cbxNomFracAran, l.cbxIDCatFracAran,
                                      l.cbxCveUnidadAduana);
    func->LlenaCatTipoMateria(materia, l.cbxCveTipoMateria, l.cbxNomTipoMateria, l.cbxIDTipoMateria);
    func->LlenaCatTipoPermiso(permiso, l.cbxCvePermiso, l.cbxNomPermiso, l.cbxIDPermiso, l.cbxNumPermSCT);
    func->LlenaCatConfigAutotransporte(config, l.cbxCveConfigAuto, l.cbxNomConfigAuto, l.cbxIDConfigAuto, l.cbxPlacaVM,
                                       l.cbxAnioModelo);
    func->LlenaCatSubTipoRem(remolque, l.cbxCveRemolque, l.cbxNomRemolque, l.cbxIDRemolque, l.cbxPlacaRem);
    func->LlenaCatFiguraTransporte(figura, l.cbxCveFiguraTrans, l.cbxNomFiguraTrans, l.cbxIDFiguraTrans);
    func->LlenaCamionesCP(camion, l.cbxIDCamionCP, l.cbxCamIDPerm, l.cbxCamIDConfigV, l.cbxCamNumPerm, l.cbxCamPlaca,
                          l.cbxCamAnio, l.cbxCamNomSeg, l.cbxCamNumPol);
    func->LlenaRemolquesCP(numRem, l.cbxIDRemolCP, l.cbxIDSubtipoRem, l.cbxRemPlaca);
}

void TfrmAltaGuiaV33::InicializarCartaPorte() {
    auto *u = ui.get();
    auto &l = ListasCP;
    // "No" unless the answer is given; the second entry when none reads "NO".
    u->rbTranspInterNo->setChecked(true);
    u->cbxEntSalMerc->clear();
    u->cbxEntSalMerc->addItems({QStringLiteral("Entrada"), QStringLiteral("Salida")});
    u->cbxEntSalMerc->setCurrentIndex(-1);
    const int auto_ = entradaGuia(l.cbxNomCveTrans, QStringLiteral("AUTOTRANSPORTE"));
    if (auto_ >= 0) {
        l.cbxNomCveTrans.setItemIndex(auto_);
        u->cbxViaEntSal->setCurrentIndex(auto_);
    }
    for (QLineEdit *e : {u->edtFechaSal, u->edtHoraSal, u->edtFechaLlega, u->edtHoraLlega, u->edtTotalDistRec,
                         u->edtNumTotalMerc, u->edtPesoBrutoTotal, u->edtCantidadMerc, u->edtValorMerc,
                         u->edtDimensiones, u->edtPesoKgMerc, u->edtDescTipoMateria, u->edtNumPedimento,
                         u->edtIdentDocAduanero, u->edtNumPermSCT, u->edtPlacaVM, u->edtAnioVM, u->edtPesoBrutoVe,
                         u->edtPlacaRemolque, u->edtNumOperador, u->edtOperador, u->edtNumLicenciaOp})
        e->clear();
    for (QComboBox *c : {u->cbxUnidadPeso, u->cbxBienesTransp, u->cbxUnidadMerc, u->cbxCveMoneda, u->cbxMatPeligroso,
                         u->cbxTipoEmbalaje, u->cbxFracArancelCP, u->cbxTipoMateria, u->cbxTipoDocAdua,
                         u->cbxPaisOriDes, u->cbxTipoPermSCT, u->cbxConfigAuto, u->cbxRemolque, u->cbxNumCamion,
                         u->cbxNumRemolque})
        inicioGuia(c);
    const int mxn = u->cbxCveMoneda->findText(QStringLiteral("MXN"));
    if (mxn >= 0) u->cbxCveMoneda->setCurrentIndex(mxn);
    u->rbMatPeligNo->setChecked(true);
    u->grdMercancias->clearContents();
    u->grdMercancias->setRowCount(1);
    for (QCheckBox *c : {u->chkSeguroRespCiv, u->chkSegMedAmbiente, u->chkSegCarga}) c->setChecked(false);
    for (QLineEdit *e : {u->edtNomAsegRespCiv, u->edtNumPolizaRespCiv, u->edtAsegMedAmbiente, u->edtPolMedAmbiente,
                         u->edtAsegCarga, u->edtPolCarga})
        e->clear();
    const int operador = entradaGuia(l.cbxNomFiguraTrans, QStringLiteral("OPERADOR"));
    if (operador >= 0) {
        l.cbxNomFiguraTrans.setItemIndex(operador);
        u->cbxFiguraTrans->setCurrentIndex(operador);
    }
    u->mmoDomOperador->clear();
}

void TfrmAltaGuiaV33::CargarAseguradoras() {
    auto *u = ui.get();
    // The insurers are the company's: the shared carta porte catalogue holds
    // one row per company and type.
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT tiposeguro, nomseguro, numpoliza, primaseguro FROM \"catcp aseguradoras\" "
                                   "WHERE idempresa = :e ORDER BY tiposeguro"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.open();
    for (; !q.eof(); q.next()) {
        const QString tipo = q.field(QStringLiteral("tiposeguro")).asString().trimmed().toUpper();
        const QString nombre = q.field(QStringLiteral("nomseguro")).asString();
        const QString poliza = q.field(QStringLiteral("numpoliza")).asString();
        QLineEdit *n = nullptr, *p = nullptr;
        if (tipo == QLatin1String("RESPONSABILIDAD CIVIL"))
            n = u->edtNomAsegRespCiv, p = u->edtNumPolizaRespCiv;
        else if (tipo == QLatin1String("MEDIO AMBIENTE"))
            n = u->edtAsegMedAmbiente, p = u->edtPolMedAmbiente;
        else if (tipo == QLatin1String("CARGA"))
            n = u->edtAsegCarga, p = u->edtPolCarga;
        if (!n) continue;
        n->setText(nombre);
        p->setText(poliza);
    }
}

void TfrmAltaGuiaV33::CargarDatosCertificado() {
    auto *u = ui.get();
    Certificado = {};
    const QString nombre = u->edtCertificado->text().trimmed();
    if (nombre.isEmpty()) return;
    RutaCertificado = qv::sales::carpetaCertificado(RutaPrograma, nombre);
    // A certificate that cannot be read leaves the box empty: the save's
    // checks say what it needs.
    if (!qv::sales::leeCertificado(RutaCertificado + nombre, Certificado)) return;
    u->edtNumCertificado->setText(Certificado.numero);
    u->dtpIniVigencia->setDateTime(Certificado.inicio);
    u->dtpFinVigencia->setDateTime(Certificado.fin);
    u->stxTipoCertificado->setText(qv::sales::textoTipoCertificado(Certificado.tipo));
}

void TfrmAltaGuiaV33::btnHelpClick() {
    const QString doc = func->BuscaDocAyuda(QStringLiteral("TfrmAltaGuiaV33"), QString());
    if (doc.trimmed().isEmpty()) return;
    const QUrl url = doc.contains(QLatin1String("://")) ? QUrl(doc) : QUrl::fromLocalFile(doc);
    QDesktopServices::openUrl(url);
}
