// The stored carta porte complement of an invoice (header, locations, goods,
// motor transport, figures) and the company's carta porte catalogues: the
// transport figures, the trucks and trailers, and the insurers.
#include "database/procedures/ComplementosComun.h"

namespace qv::procedures {
namespace {

using K = db::ParamKind;
using comp::existe;
using conta::ejecuta;
using conta::inserta;
using conta::valor;

using comp::s;

// The SAT gives quantities, goods values and premiums with six decimals: the
// amount column keeps the value rounded to four (what the windows and prints
// read), and its twin text column keeps it exactly as given, six decimals,
// so the complement rebuilt from the records carries the same value.
QVariant redondeado(db::ProcContext &ctx, const char *parametro) {
    return QVariant::fromValue(ctx.rate(s(parametro)).toCurrency().raw());
}
QVariant exacto(db::ProcContext &ctx, const char *parametro) {
    return ctx.rate(s(parametro)).toString(6);
}

int altaFacturaCartaPorte(db::ProcContext &ctx) {
    const qint64 factura = ctx.int64(s("pIDFactura"));
    if (!existe(ctx.conn, "facturas", "idfactura", factura)) return -10002;
    if (valor(ctx.conn, s("SELECT COUNT(*) AS n FROM \"facturas carta porte\" WHERE idfactura = :f"),
              {{"f", factura}}, 0)
            .toLongLong() > 0)
        return -10001;
    const qint64 id = inserta(ctx, s("facturas carta porte"), s("idfacturacartaporte"),
                              {{"idfactura", "pIDFactura"},
                               {"version", "pVersion"},
                               {"transpinternac", "pTranspInternac"},
                               {"entsalmerc", "pEntSalMerc"},
                               {"idcatpaisorigdest", "pIDCatPaisOrigDest"},
                               {"idcvetransporte", "pIDCveTransporte"},
                               {"totaldistreckm", "pTotalDistRecKm"},
                               {"pesobrutototal", "pPesoBrutoTotal"},
                               {"idcatcpclaveunidadpeso", "pIDCatCPClaveUnidadPeso"},
                               {"pesonetototal", "pPesoNetoTotal"},
                               {"numtotalmerc", "pNumTotalMerc"},
                               {"cargoportasa", redondeado(ctx, "pCargoPorTasa")},
                               {"cargoportasaexacto", exacto(ctx, "pCargoPorTasa")},
                               {"idautotransporte", "pIDAutoTransporte"},
                               {"idccp", "pIdCCP"},
                               {"usuario", "pUsuario"}});
    return id > 0 ? int(id) : -10003;
}

// A child record needs its header, and the header must be the invoice's.
bool cabeceraValida(db::ProcContext &ctx) {
    const qint64 factura =
        valor(ctx.conn, s("SELECT idfactura FROM \"facturas carta porte\" WHERE idfacturacartaporte = :c"),
              {{"c", ctx.int64(s("pIDFacturaCP"))}}, 0)
            .toLongLong();
    return factura > 0 && factura == ctx.int64(s("pIDFactura"));
}

int altaFacturaCartaPorteUbi(db::ProcContext &ctx) {
    if (!cabeceraValida(ctx)) return -10002;
    if (ctx.integer(s("pNumUbicacion")) > 0 &&
        valor(ctx.conn,
              s("SELECT COUNT(*) AS n FROM \"facturas carta porte ubicaciones\" WHERE idfacturacartaporte = :c "
                "AND tipoubicacion = :t AND numubicacion = :n"),
              {{"c", ctx.value(s("pIDFacturaCP"))},
               {"t", ctx.value(s("pTipoUbicacion"))},
               {"n", ctx.value(s("pNumUbicacion"))}},
              0)
                .toLongLong() > 0)
        return -10001;
    const qint64 id = inserta(ctx, s("facturas carta porte ubicaciones"), s("idfacturacpubicacion"),
                              {{"idfacturacartaporte", "pIDFacturaCP"},
                               {"idfactura", "pIDFactura"},
                               {"tipoubicacion", "pTipoUbicacion"},
                               {"numubicacion", "pNumUbicacion"},
                               {"idubicacion", "pIDUbicacion"},
                               {"idrfcremdest", "pIDRFCRemDest"},
                               {"rfcremdest", "pRFCRemDest"},
                               {"nomremdest", "pNomRemDest"},
                               {"numregidtribremdest", "pNumRegIDTribRemDest"},
                               {"idcatpaisremdest", "pIDCatPaisRemDest"},
                               {"idestacion", "pIDEstacion"},
                               {"navtrafico", "pNavTrafico"},
                               {"fechahorasalidallegada", "pFechaHoraSalLlega"},
                               {"idtipoestacion", "pIDTipoEstacion"},
                               {"distreckm", "pDistRecKm"},
                               {"calle", "pCalle"},
                               {"numeroexterior", "pNumExterior"},
                               {"numerointerior", "pNumInterior"},
                               {"colonia", "pColonia"},
                               {"localidad", "pLocalidad"},
                               {"referencia", "pReferencia"},
                               {"municipio", "pMunicipio"},
                               {"estado", "pEstado"},
                               {"idpais", "pIDPais"},
                               {"idcatestado", "pIDCatEstado"},
                               {"idcatcpcolonia", "pIDCatCPColonia"},
                               {"idcatcplocalidad", "pIDCatCPLocalidad"},
                               {"idcatcpmunicipio", "pIDCatCPMunicipio"},
                               {"codigopostal", "pCodigoPostal"},
                               {"usuario", "pUsuario"}});
    return id > 0 ? int(id) : -10002;
}

int altaFacturaCartaPorteMerc(db::ProcContext &ctx) {
    if (!cabeceraValida(ctx)) return -10002;
    const qint64 id = inserta(ctx, s("facturas carta porte mercancias"), s("idfacturacpmercancia"),
                              {{"idfacturacartaporte", "pIDFacturaCP"},
                               {"idfactura", "pIDFactura"},
                               {"idcatcpcatprodserv", "pIDCatCPCatProdServ"},
                               {"cvebienestransp", "pCveBienesTransp"},
                               {"nombienestransp", "pNomBienesTransp"},
                               {"idcatcveprodstcc", "pIDCatCveProdSTCC"},
                               {"cantidad", redondeado(ctx, "pCantidad")},
                               {"cantidadexacta", exacto(ctx, "pCantidad")},
                               {"idcatclaveunidad", "pIDCatClaveUnidad"},
                               {"cveunidad", "pCveUnidad"},
                               {"dimensiones", "pDimensiones"},
                               {"materialpeligroso", "pMaterialPeligroso"},
                               {"idcatcpmatpeligroso", "pIDCatCPMatPeligroso"},
                               {"cvematpelig", "pCveMatPelig"},
                               {"idcatcptipoembalaje", "pIDCatCPTipoEmbalaje"},
                               {"pesoenkg", "pPesoEnKg"},
                               {"valormercancia", redondeado(ctx, "pValorMerc")},
                               {"valormercanciaexacto", exacto(ctx, "pValorMerc")},
                               {"idcatmoneda", "pIDCatMoneda"},
                               {"idcatcomextfracaran", "pIDCatComExtFracAran"},
                               {"idfacturacomext", "pIDFacturaComExt"},
                               {"idcatcpclaveunidadpeso", "pIDCatCPClaveUnidadPeso"},
                               {"pesobruto", "pPesoBruto"},
                               {"pesoneto", "pPesoNeto"},
                               {"pesotara", "pPesoTara"},
                               {"numpiezas", "pNumPiezas"},
                               {"idcatcptipomateria", "pIDCatCPTipoMateria"},
                               {"unidad", conta::noNulo(ctx.text(s("pUnidad")))},
                               {"usuario", "pUsuario"}});
    return id > 0 ? int(id) : -10002;
}

int altaFacturaCartaPorteAuto(db::ProcContext &ctx) {
    if (!cabeceraValida(ctx)) return -10002;
    if (valor(ctx.conn,
              s("SELECT COUNT(*) AS n FROM \"facturas carta porte autotransportes\" WHERE idfacturacartaporte = :c"),
              {{"c", ctx.value(s("pIDFacturaCP"))}}, 0)
            .toLongLong() > 0)
        return -10001;
    const qint64 id = inserta(ctx, s("facturas carta porte autotransportes"), s("idfacturacpautotransporte"),
                              {{"idfacturacartaporte", "pIDFacturaCP"},
                               {"idfactura", "pIDFactura"},
                               {"tipotransporte", "pTipoTransporte"},
                               {"idcatcptipopermiso", "pIDCatCPTipoPermiso"},
                               {"numpermisosct", "pNumPermisoSCT"},
                               {"idcatcpconfigauto", "pIDCatCPConfigAuto"},
                               {"placavm", "pPlacaVM"},
                               {"aniomodelovm", "pAnioModeloVM"},
                               {"nomsegrespcivil", "pNomSegRespCivil"},
                               {"polsegrespcivil", "pPolSegRespCivil"},
                               {"nomsegmedambiente", "pNomSegMedAmbiente"},
                               {"polsegmedambiente", "pPolSegMedAmbiente"},
                               {"nomsegcarga", "pNomSegCarga"},
                               {"polsegcarga", "pPolSegCarga"},
                               {"primaseguro", redondeado(ctx, "pPrimaSeguro")},
                               {"primaseguroexacta", exacto(ctx, "pPrimaSeguro")},
                               {"idcatcpsubtiporem", "pIDCatCPSubTipoRem"},
                               {"placarem", "pPlacaRem"},
                               {"idcatcpsubtiporem2", "pIDCatCPSubTipoRem2"},
                               {"placarem2", "pPlacaRem2"},
                               {"pesobrutovehicular", "pPesoBrutoVehicular"},
                               {"usuario", "pUsuario"}});
    return id > 0 ? int(id) : -10002;
}

int altaFacturaCartaPorteFigura(db::ProcContext &ctx) {
    if (!cabeceraValida(ctx)) return -10002;
    // A figure of the catalogue appears once in one carta porte.
    if (ctx.int64(s("pIDFiguraTransporte")) > 0 &&
        valor(ctx.conn,
              s("SELECT COUNT(*) AS n FROM \"facturas carta porte figuratransporte\" WHERE idfacturacartaporte = :c "
                "AND idfiguratransporte = :f"),
              {{"c", ctx.value(s("pIDFacturaCP"))}, {"f", ctx.value(s("pIDFiguraTransporte"))}}, 0)
                .toLongLong() > 0)
        return -10001;
    const qint64 id = inserta(ctx, s("facturas carta porte figuratransporte"), s("idfacturacpfigura"),
                              {{"idfacturacartaporte", "pIDFacturaCP"},
                               {"idfactura", "pIDFactura"},
                               {"idfiguratransporte", "pIDFiguraTransporte"},
                               {"idcatcpfiguratransporte", "pIDCatCPFiguraTransporte"},
                               {"rfcfigura", "pRFCFigura"},
                               {"numlicencia", "pNumLicencia"},
                               {"nombrefigura", "pNombreFigura"},
                               {"numregidtribfigura", "pNumRegIDTribFigura"},
                               {"idcatpais", "pIDCatPais"},
                               {"calle", "pCalle"},
                               {"numeroexterior", "pNumExterior"},
                               {"numerointerior", "pNumInterior"},
                               {"colonia", "pColonia"},
                               {"localidad", "pLocalidad"},
                               {"referencia", "pReferencia"},
                               {"municipio", "pMunicipio"},
                               {"estado", "pEstado"},
                               {"idpais", "pIDPais"},
                               {"codigopostal", "pCodigoPostal"},
                               {"usuario", "pUsuario"}});
    return id > 0 ? int(id) : -10002;
}

// A figure is numbered within its type.  Saving a number that the same person
// (same RFC) already holds changes that figure, which is how the figure window
// saves a figure it loaded; a number held by someone else is refused.  A
// number of 0 takes the next one of the type.
int altaFiguraTransporte(db::ProcContext &ctx) {
    const QVariant tipo = ctx.value(s("pIDCatCPFiguraTransporte"));
    qint64 numero = ctx.integer(s("pNumFigura"));
    qint64 existente = 0;
    if (numero > 0) {
        db::Query q(ctx.conn, s("SELECT idfiguratransporte, rfcfigura FROM \"figuras transporte\" "
                                "WHERE idcatcpfiguratransporte = :t AND numfigura = :n"));
        q.bind(s("t"), tipo);
        q.bind(s("n"), numero);
        q.open();
        if (!q.eof()) {
            if (q.field(s("rfcfigura")).asString().trimmed().compare(ctx.text(s("pRFCFigura")).trimmed(),
                                                                      Qt::CaseInsensitive) != 0)
                return -10001;
            existente = q.field(s("idfiguratransporte")).asInt64();
        }
    }
    // A new figure: its proposed number when nobody took it meanwhile, else
    // the next of its type.
    if (existente <= 0)
        numero =
            comp::numeroPropuesto(ctx.conn, "figuras transporte", "numfigura", "idcatcpfiguratransporte", tipo, numero);
    if (existente > 0) {
        const bool ok = ctx.attempt([&] {
            ejecuta(ctx.conn, s("DELETE FROM \"figuras transporte\" WHERE idfiguratransporte = :id"),
                    {{"id", existente}});
        });
        if (!ok) return -10002;
    }
    const qint64 id = inserta(ctx, s("figuras transporte"), s("idfiguratransporte"),
                              {{"idcatcpfiguratransporte", "pIDCatCPFiguraTransporte"},
                               {"numfigura", QVariant(numero)},
                               {"rfcfigura", "pRFCFigura"},
                               {"numlicencia", "pNumLicencia"},
                               {"nombrefigura", "pNombreFigura"},
                               {"numregidtribfigura", "pNumRegIDTribFigura"},
                               {"idcatpais", "pIDCatPais"},
                               {"calle", "pCalle"},
                               {"numeroexterior", "pNumExterior"},
                               {"numerointerior", "pNumInterior"},
                               {"colonia", "pColonia"},
                               {"localidad", "pLocalidad"},
                               {"referencia", "pReferencia"},
                               {"municipio", "pMunicipio"},
                               {"estado", "pEstado"},
                               {"idcatestado", "pIDCatEstado"},
                               {"idpais", "pIDPais"},
                               {"codigopostal", "pCodigoPostal"},
                               {"idcatcpcolonia", "pIDCatCPColonia"},
                               {"idcatcplocalidad", "pIDCatCPLocalidad"},
                               {"idcatcpmunicipio", "pIDCatCPMunicipio"},
                               {"usuario", "pUsuario"}});
    if (id <= 0) return -10002;
    // The carta porte records that named the changed figure keep pointing at it.
    if (existente > 0)
        ejecuta(ctx.conn,
                s("UPDATE \"facturas carta porte figuratransporte\" SET idfiguratransporte = :n "
                  "WHERE idfiguratransporte = :v"),
                {{"n", id}, {"v", existente}});
    return int(id);
}

// Trucks and trailers are numbered per record type; when the number the
// window proposed has meanwhile been taken, the next free one is used.
int altaCamionRemCP(db::ProcContext &ctx) {
    const QString tipo = ctx.text(s("pTipoRegistro")).trimmed();
    if (tipo != QStringLiteral("Camión") && tipo != QStringLiteral("Remolque")) return -1045;
    qint64 numero = ctx.integer(s("pNumCamion"));
    if (numero <= 0) return -1046;
    const QString placa = ctx.text(s("pPlaca")).trimmed();
    if (!placa.isEmpty() &&
        valor(ctx.conn,
              s("SELECT COUNT(*) AS n FROM \"camiones remolques cp\" WHERE idempresa = :e AND placa = :p"),
              {{"e", ctx.value(s("pIDEmpresa"))}, {"p", placa}}, 0)
                .toLongLong() > 0)
        return -1048;
    numero = comp::numeroPropuesto(ctx.conn, "camiones remolques cp", "numcamion", "tiporegistro", tipo, numero);
    const qint64 id = inserta(ctx, s("camiones remolques cp"), s("idcamionremcp"),
                              {{"idempresa", "pIDEmpresa"},
                               {"idsucursal", "pIDSucursal"},
                               {"tiporegistro", QVariant(tipo)},
                               {"numcamion", QVariant(numero)},
                               {"marca", "pMarca"},
                               {"placa", QVariant(placa)},
                               {"anio", "pAnio"},
                               {"idcatcptipopermiso", "pIDCatCPTipoPermiso"},
                               {"numpermiso", "pNumPermiso"},
                               {"idcatcpconfigauto", "pIDCatCPConfigAuto"},
                               {"nomaseguradora", "pNomAseguradora"},
                               {"numpoliza", "pNumPoliza"},
                               {"idcatcpsubtiporem", "pIDCatCPSubtipoRem"},
                               {"idchofer", "pIDChofer"},
                               {"usuario", "pUsuario"}});
    return id > 0 ? int(id) : -1047;
}

// One insurer per company and insurance type: a type registered again
// replaces its insurer.
int altaCatCPAseguradoras(db::ProcContext &ctx) {
    if (ctx.int64(s("pIDEmpresa")) <= 0) return -101;
    if (ctx.text(s("pTipoSeguro")).trimmed().isEmpty()) return -102;
    if (ctx.text(s("pNomSeguro")).trimmed().isEmpty()) return -103;
    if (ctx.text(s("pNumPoliza")).trimmed().isEmpty()) return -104;
    ejecuta(ctx.conn, s("DELETE FROM \"catcp aseguradoras\" WHERE idempresa = :e AND tiposeguro = :t"),
            {{"e", ctx.value(s("pIDEmpresa"))}, {"t", ctx.value(s("pTipoSeguro"))}});
    const qint64 id = inserta(ctx, s("catcp aseguradoras"), s("idcatcpaseguradora"),
                              {{"idempresa", "pIDEmpresa"},
                               {"tiposeguro", "pTipoSeguro"},
                               {"nomseguro", "pNomSeguro"},
                               {"numpoliza", "pNumPoliza"},
                               {"primaseguro", redondeado(ctx, "pPrimaSeguro")},
                               {"primaseguroexacta", exacto(ctx, "pPrimaSeguro")},
                               {"usuario", "pUsuario"}});
    return id > 0 ? int(id) : -105;
}

}  // namespace

namespace comp {

void eliminaCartaPorteFactura(db::Connection &c, qint64 idFactura) {
    for (const char *tabla : {"facturas carta porte ubicaciones", "facturas carta porte mercancias",
                              "facturas carta porte autotransportes", "facturas carta porte figuratransporte"})
        ejecuta(c,
                QStringLiteral("DELETE FROM \"%1\" WHERE idfacturacartaporte IN "
                               "(SELECT idfacturacartaporte FROM \"facturas carta porte\" WHERE idfactura = :f)")
                    .arg(s(tabla)),
                {{"f", idFactura}});
    ejecuta(c, s("DELETE FROM \"facturas carta porte\" WHERE idfactura = :f"), {{"f", idFactura}});
}

}  // namespace comp

void registraCartaPorte() {
    auto &r = db::ProcedureRegistry::instance();
    // The carta porte rows are steps of a waybill's or an invoice's save,
    // which ends at any refusal: they share its unit of work.
    r.add(s("stpAltaFacturaCartaPorte;1"),
          {{"pIDFactura", K::Int64},       {"pVersion", K::Text},
           {"pTranspInternac", K::Boolean}, {"pEntSalMerc", K::Text},
           {"pIDCatPaisOrigDest", K::Int64}, {"pIDCveTransporte", K::Int64},
           {"pTotalDistRecKm", K::Currency}, {"pPesoBrutoTotal", K::Currency},
           {"pIDCatCPClaveUnidadPeso", K::Int64}, {"pPesoNetoTotal", K::Currency},
           {"pNumTotalMerc", K::Integer},   {"pCargoPorTasa", K::Rate},
           {"pIDAutoTransporte", K::Int64}, {"pUsuario", K::Text},
           {"pIdCCP", K::Text}},
          altaFacturaCartaPorte, db::InsideUnit::Shared);
    r.add(s("stpAltaFacturaCartaPorteUbi;1"),
          {{"pIDFacturaCP", K::Int64},        {"pIDFactura", K::Int64},          {"pTipoUbicacion", K::Text},
           {"pNumUbicacion", K::Integer},     {"pIDUbicacion", K::Text},         {"pIDRFCRemDest", K::Int64},
           {"pRFCRemDest", K::Text},          {"pNomRemDest", K::Text},          {"pNumRegIDTribRemDest", K::Text},
           {"pIDCatPaisRemDest", K::Int64},   {"pIDEstacion", K::Int64},         {"pNavTrafico", K::Text},
           {"pFechaHoraSalLlega", K::DateTime}, {"pIDTipoEstacion", K::Int64},   {"pDistRecKm", K::Currency},
           {"pCalle", K::Text},               {"pNumExterior", K::Text},         {"pNumInterior", K::Text},
           {"pColonia", K::Text},             {"pLocalidad", K::Text},           {"pReferencia", K::Text},
           {"pMunicipio", K::Text},           {"pEstado", K::Text},              {"pIDPais", K::Int64},
           {"pIDCatEstado", K::Int64},        {"pIDCatCPColonia", K::Int64},     {"pIDCatCPLocalidad", K::Int64},
           {"pIDCatCPMunicipio", K::Int64},   {"pCodigoPostal", K::Text},        {"pUsuario", K::Text}},
          altaFacturaCartaPorteUbi, db::InsideUnit::Shared);
    r.add(s("stpAltaFacturaCartaPorteMerc;1"),
          {{"pIDFacturaCP", K::Int64},          {"pIDFactura", K::Int64},
           {"pIDCatCPCatProdServ", K::Int64},   {"pCveBienesTransp", K::Text},
           {"pNomBienesTransp", K::Text},       {"pIDCatCveProdSTCC", K::Int64},
           {"pCantidad", K::Rate},          {"pIDCatClaveUnidad", K::Int64},
           {"pCveUnidad", K::Text},             {"pDimensiones", K::Text},
           {"pMaterialPeligroso", K::Boolean},  {"pIDCatCPMatPeligroso", K::Int64},
           {"pCveMatPelig", K::Text},           {"pIDCatCPTipoEmbalaje", K::Int64},
           {"pPesoEnKg", K::Currency},          {"pValorMerc", K::Rate},
           {"pIDCatMoneda", K::Int64},          {"pIDCatComExtFracAran", K::Int64},
           {"pIDFacturaComExt", K::Int64},      {"pIDCatCPClaveUnidadPeso", K::Int64},
           {"pPesoBruto", K::Currency},         {"pPesoNeto", K::Currency},
           {"pPesoTara", K::Currency},          {"pNumPiezas", K::Integer},
           {"pUsuario", K::Text},               {"pIDCatCPTipoMateria", K::Int64},
           {"pUnidad", K::Text}},
          altaFacturaCartaPorteMerc, db::InsideUnit::Shared);
    r.add(s("stpAltaFacturaCartaPorteAuto;1"),
          {{"pIDFacturaCP", K::Int64},        {"pIDFactura", K::Int64},         {"pTipoTransporte", K::Text},
           {"pIDCatCPTipoPermiso", K::Int64}, {"pNumPermisoSCT", K::Text},      {"pIDCatCPConfigAuto", K::Int64},
           {"pPlacaVM", K::Text},             {"pAnioModeloVM", K::Integer},    {"pNomSegRespCivil", K::Text},
           {"pPolSegRespCivil", K::Text},     {"pNomSegMedAmbiente", K::Text},  {"pPolSegMedAmbiente", K::Text},
           {"pNomSegCarga", K::Text},         {"pPolSegCarga", K::Text},        {"pPrimaSeguro", K::Rate},
           {"pIDCatCPSubTipoRem", K::Int64},  {"pPlacaRem", K::Text},           {"pIDCatCPSubTipoRem2", K::Int64},
           {"pPlacaRem2", K::Text},           {"pUsuario", K::Text},            {"pPesoBrutoVehicular", K::Currency}},
          altaFacturaCartaPorteAuto, db::InsideUnit::Shared);
    r.add(s("stpAltaFacturaCartaPorteFigura;1"),
          {{"pIDFacturaCP", K::Int64},           {"pIDFactura", K::Int64},      {"pIDFiguraTransporte", K::Int64},
           {"pIDCatCPFiguraTransporte", K::Int64}, {"pRFCFigura", K::Text},     {"pNumLicencia", K::Text},
           {"pNombreFigura", K::Text},           {"pNumRegIDTribFigura", K::Text}, {"pIDCatPais", K::Int64},
           {"pCalle", K::Text},                  {"pNumExterior", K::Text},     {"pNumInterior", K::Text},
           {"pColonia", K::Text},                {"pLocalidad", K::Text},       {"pReferencia", K::Text},
           {"pMunicipio", K::Text},              {"pEstado", K::Text},          {"pIDPais", K::Int64},
           {"pCodigoPostal", K::Text},           {"pUsuario", K::Text}},
          altaFacturaCartaPorteFigura, db::InsideUnit::Shared);
    r.add(s("stpAltaFiguraTransporte;1"),
          {{"pIDCatCPFiguraTransporte", K::Int64}, {"pNumFigura", K::Integer},  {"pRFCFigura", K::Text},
           {"pNumLicencia", K::Text},              {"pNombreFigura", K::Text},  {"pNumRegIDTribFigura", K::Text},
           {"pIDCatPais", K::Int64},               {"pCalle", K::Text},         {"pNumExterior", K::Text},
           {"pNumInterior", K::Text},              {"pColonia", K::Text},       {"pLocalidad", K::Text},
           {"pReferencia", K::Text},               {"pMunicipio", K::Text},     {"pEstado", K::Text},
           {"pIDCatEstado", K::Int64},             {"pIDPais", K::Int64},       {"pCodigoPostal", K::Text},
           {"pIDCatCPColonia", K::Int64},          {"pIDCatCPLocalidad", K::Int64}, {"pIDCatCPMunicipio", K::Int64},
           {"pUsuario", K::Text}},
          altaFiguraTransporte);
    r.add(s("stpAltaCamionRemCP;1"),
          {{"pTipoRegistro", K::Text},     {"pNumCamion", K::Integer},       {"pMarca", K::Text},
           {"pPlaca", K::Text},            {"pAnio", K::Integer},            {"pIDCatCPTipoPermiso", K::Int64},
           {"pNumPermiso", K::Text},       {"pIDCatCPConfigAuto", K::Int64}, {"pNomAseguradora", K::Text},
           {"pNumPoliza", K::Text},        {"pIDCatCPSubtipoRem", K::Int64}, {"pIDChofer", K::Int64},
           {"pIDEmpresa", K::Int64},       {"pIDSucursal", K::Int64},        {"pUsuario", K::Text}},
          altaCamionRemCP);
    r.add(s("stpAltaCatCPAseguradoras;1"),
          {{"pTipoSeguro", K::Text}, {"pNomSeguro", K::Text}, {"pNumPoliza", K::Text}, {"pPrimaSeguro", K::Rate},
           {"pIDEmpresa", K::Int64}, {"pUsuario", K::Text}},
          altaCatCPAseguradoras);
}

}  // namespace qv::procedures
