// The CFDI records of a note: the document text and the base name of its
// files, kept once per note (see facturas::altaXML), its stamp data and the
// cancellation requests sent for it.
#include "database/procedures/FacturasComun.h"

namespace qv::procedures {
namespace {

using facturas::param;

// The stamp of a note, one row per note and per UUID: a second stamp on
// record is refused.
int altaNotaTimbrado(db::ProcContext &ctx) {
    if (ctx.int64(QStringLiteral("pIDNota")) <= 0) return -101;
    const qint64 id =
        facturas::insertaFilaFinal(ctx, QStringLiteral("notas timbrado"), QStringLiteral("idnotatimbrado"),
                                   {{QStringLiteral("idnota"), param(ctx, "pIDNota")},
                                    {QStringLiteral("idpac"), param(ctx, "pIDPac")},
                                    {QStringLiteral("idempresafolio"), param(ctx, "pIDEmpresaFolio")},
                                    {QStringLiteral("version"), param(ctx, "pVersion")},
                                    {QStringLiteral("uuid"), ctx.text(QStringLiteral("pUUID")).trimmed()},
                                    {QStringLiteral("fechatimbrado"), param(ctx, "pFechaTimbrado")},
                                    {QStringLiteral("sellocfd"), param(ctx, "pSelloCFD")},
                                    {QStringLiteral("nocertificadosat"), param(ctx, "pNoCertificadoSAT")},
                                    {QStringLiteral("sellosat"), param(ctx, "pSelloSAT")},
                                    {QStringLiteral("usuario"), param(ctx, "pUsuario")}});
    return id > 0 ? int(id) : -102;
}

// One cancellation request of a note with the provider's answer.
int altaNotaCancelacion(db::ProcContext &ctx) {
    if (ctx.int64(QStringLiteral("pIDNota")) <= 0) return -800;
    if (ctx.text(QStringLiteral("pUUID")).trimmed().isEmpty()) return -801;
    const qint64 intento = ctx.nextNumber(QStringLiteral("notas cancelacion"), QStringLiteral("numsolicitud"),
                                          {{QStringLiteral("idnota"), ctx.value(QStringLiteral("pIDNota"))}});
    const qint64 id =
        facturas::insertaFilaFinal(ctx, QStringLiteral("notas cancelacion"), QStringLiteral("idnotacancelacion"),
                                   {{QStringLiteral("idnota"), param(ctx, "pIDNota")},
                                    {QStringLiteral("uuid"), ctx.text(QStringLiteral("pUUID")).trimmed()},
                                    {QStringLiteral("numsolicitud"), intento},
                                    {QStringLiteral("fechasolicitud"), ctx.value(QStringLiteral("pFechaSolicitud"))},
                                    {QStringLiteral("code"), param(ctx, "pCode")},
                                    {QStringLiteral("message"), param(ctx, "pMessage")},
                                    {QStringLiteral("usuario"), param(ctx, "pUsuario")}});
    return id > 0 ? int(id) : -802;
}

}  // namespace

void registraNotasXML() {
    using K = db::ParamKind;
    auto &r = db::ProcedureRegistry::instance();
    r.add(QStringLiteral("stpAltaNotaXML;1"),
          {{"pIDNota", K::Int64}, {"pNomArchivoXML", K::Text}, {"pXML", K::LongText}}, [](db::ProcContext &ctx) {
              return facturas::altaXML(ctx, {"pIDNota", "notas", "idnota", "notas xml", "idnotaxml"});
          });
    r.add(QStringLiteral("stpAltaNotaTimbrado"),
          {{"pIDNota", K::Integer},
           {"pIDPac", K::Integer},
           {"pIDEmpresaFolio", K::Integer},
           {"pVersion", K::Text},
           {"pUUID", K::Text},
           {"pFechaTimbrado", K::Text},
           {"pSelloCFD", K::Text},
           {"pNoCertificadoSAT", K::Text},
           {"pSelloSAT", K::Text},
           {"pUsuario", K::Text}},
          altaNotaTimbrado, db::InsideUnit::Shared);
    r.add(QStringLiteral("stpAltaNotaCancelacion"),
          {{"pIDNota", K::Integer},
           {"pUUID", K::Text},
           {"pFechaSolicitud", K::DateTime},
           {"pCode", K::Text},
           {"pMessage", K::Text},
           {"pUsuario", K::Text}},
          altaNotaCancelacion);
}

}  // namespace qv::procedures
