// The stored carta porte complement of an invoice (header, locations, goods,
// motor transport, figures) and the company's carta porte catalogues: the
// transport figures, the trucks and trailers, and the insurers.
#include "database/procedures/ComplementosComun.h"
#include "database/procedures/FacturasComun.h"
#include "platform/db/MemTable.h"
#include "platform/db/Pipeline.h"
#include "platform/db/ValuePack.h"

#include <QSet>

#include <iterator>
#include <memory>
#include <optional>
#include <tuple>

namespace qv::procedures {
namespace {

using K = db::ParamKind;
using comp::existe;
using conta::ejecuta;
using conta::Fila;
using conta::filaDe;
using conta::inserta;
using conta::insertaFila;
using conta::valor;

using comp::s;

// The SAT gives quantities, goods values and premiums with six decimals: the
// amount column keeps the value rounded to four (what the windows and prints
// read), and its twin text column keeps it exactly as given, six decimals,
// so the complement rebuilt from the records carries the same value.
QVariant redondeado(db::ProcContext &ctx, const char *parametro) {
    // Takes a parameter declared as K::Rate, rounds it to the currency's four decimals and hands
    // over the raw stored form. A value of 1.234567 becomes 1.2346 here, while exacto gives
    // "1.234567" for the twin column. Row builders must set both columns from the same parameter,
    // or the figure shown and the figure in the complement drift apart.
    return QVariant::fromValue(ctx.rate(s(parametro)).toCurrency().raw());
}
// The text has a fixed six decimals, so 2.5 is kept as "2.500000". It is stored as text so that no
// column scale can round it again.
QVariant exacto(db::ProcContext &ctx, const char *parametro) {
    return ctx.rate(s(parametro)).toString(6);
}

// The invoice must exist and have no carta porte yet: 0, or the refusal's
// code.  One read for both.
int revisaCabecera(db::ProcContext &ctx) {
    // An id of zero or less is answered without going to the database. The SELECT is made of two
    // scalar counts, so it gives one row even when the invoice does not exist; that case is told
    // by factura being 0. A missing invoice (-10002) is tested before an existing carta porte
    // (-10001), and altaFacturaCartaPorteCompleta answers in the same order.
    const qint64 factura = ctx.int64(s("pIDFactura"));
    if (factura <= 0) return -10002;
    db::Query q(ctx.conn, s("SELECT (SELECT COUNT(*) FROM facturas WHERE idfactura = :f) AS factura, "
                            "(SELECT COUNT(*) FROM \"facturas carta porte\" WHERE idfactura = :f) AS cartaporte"));
    q.bind(s("f"), factura);
    q.open();
    if (q.eof() || q.field(s("factura")).asInt64() <= 0) return -10002;
    if (q.field(s("cartaporte")).asInt64() > 0) return -10001;
    return 0;
}

// Pairs each column with either a parameter name, read from the context, or a value already worked
// out, as with the two cargoportasa columns. Both header procedures build their row here, so a
// parameter added to this list must be declared in both registrations.
Fila filaCabecera(db::ProcContext &ctx) {
    return filaDe(ctx, {{"idfactura", "pIDFactura"},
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
}

// Returns the new header's id, which the calls for the parts then need as pIDFacturaCP. Negative
// results are refusals: those of revisaCabecera pass through unchanged, and -10003 means that the
// insert itself gave no id.
int altaFacturaCartaPorte(db::ProcContext &ctx) {
    if (const int r = revisaCabecera(ctx); r < 0) return r;
    const qint64 id = insertaFila(ctx, s("facturas carta porte"), s("idfacturacartaporte"), filaCabecera(ctx));
    return id > 0 ? int(id) : -10003;
}

// A child record needs its header, and the header must be the invoice's.
bool cabeceraValida(db::ProcContext &ctx) {
    // Looks up the invoice that owns the header, with 0 as the answer when there is no such
    // header.
    const qint64 factura =
        valor(ctx.conn, s("SELECT idfactura FROM \"facturas carta porte\" WHERE idfacturacartaporte = :c"),
              {{"c", ctx.int64(s("pIDFacturaCP"))}}, 0)
            .toLongLong();
    // The first test is needed as well as the equality: an unknown header gives 0, which would
    // match a pIDFactura of 0 and let a row in without a header.
    return factura > 0 && factura == ctx.int64(s("pIDFactura"));
}

// Used by altaFacturaCartaPorteUbi and, through partesCartaPorte, by the whole-document call,
// which builds a context with the declarations of stpAltaFacturaCartaPorteUbi;1. Each name on the
// right must therefore be declared in that registration.
Fila filaUbicacion(db::ProcContext &ctx) {
    return filaDe(ctx, {{"idfacturacartaporte", "pIDFacturaCP"},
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
                        {"usuario", "pUsuario"},
                        {"clavemunicipio", "pClaveMunicipio"},
                        {"nombrelocalidad", "pNombreLocalidad"}});
}

// Gives the new location's id, -10001 for a repeated location, or -10002 both when the header is
// not the invoice's and when the insert fails.
int altaFacturaCartaPorteUbi(db::ProcContext &ctx) {
    if (!cabeceraValida(ctx)) return -10002;
    // A location is identified by type and number together within its header, so number 1 may
    // exist once under each type. Numbers of zero or less count as unnumbered: they skip the query
    // and can be repeated. The whole-document procedure applies the same rule in memory, so a
    // change here has to be made there too.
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
    const qint64 id =
        insertaFila(ctx, s("facturas carta porte ubicaciones"), s("idfacturacpubicacion"), filaUbicacion(ctx));
    return id > 0 ? int(id) : -10002;
}

// Quantity and goods value are each written twice, as the rounded amount and as the exact text.
// The weights have a single column, because their parameters are declared as K::Currency and carry
// no six-decimal form to preserve.
Fila filaMercancia(db::ProcContext &ctx) {
    return filaDe(ctx, {{"idfacturacartaporte", "pIDFacturaCP"},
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
}

// Goods have no duplicate check: the same product may appear on several lines of one carta porte,
// so the only conditions are a header that belongs to the invoice and an insert that gives an id.
int altaFacturaCartaPorteMerc(db::ProcContext &ctx) {
    if (!cabeceraValida(ctx)) return -10002;
    const qint64 id =
        insertaFila(ctx, s("facturas carta porte mercancias"), s("idfacturacpmercancia"), filaMercancia(ctx));
    return id > 0 ? int(id) : -10002;
}

// One row holds the vehicle, its insurance policies and up to two trailers (the placarem and
// placarem2 groups), so a second trailer is not a second row.
Fila filaAutotransporte(db::ProcContext &ctx) {
    return filaDe(ctx, {{"idfacturacartaporte", "pIDFacturaCP"},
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
}

int altaFacturaCartaPorteAuto(db::ProcContext &ctx) {
    if (!cabeceraValida(ctx)) return -10002;
    // At most one motor transport per header. This count looks only at the header's id because
    // cabeceraValida has already tied that header to the invoice.
    if (valor(ctx.conn,
              s("SELECT COUNT(*) AS n FROM \"facturas carta porte autotransportes\" WHERE idfacturacartaporte = :c"),
              {{"c", ctx.value(s("pIDFacturaCP"))}}, 0)
            .toLongLong() > 0)
        return -10001;
    const qint64 id =
        insertaFila(ctx, s("facturas carta porte autotransportes"), s("idfacturacpautotransporte"),
                    filaAutotransporte(ctx));
    return id > 0 ? int(id) : -10002;
}

// Copies the person's details and address into the carta porte's own record, next to the catalogue
// id, so what was declared on the document does not depend on later changes to the catalogue
// figure.
Fila filaFigura(db::ProcContext &ctx) {
    return filaDe(ctx, {{"idfacturacartaporte", "pIDFacturaCP"},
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
}

// Figures typed in without a catalogue id (pIDFiguraTransporte of 0) skip the duplicate query and
// may be repeated. The codes are those of altaFacturaCartaPorteUbi.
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
    const qint64 id =
        insertaFila(ctx, s("facturas carta porte figuratransporte"), s("idfacturacpfigura"), filaFigura(ctx));
    return id > 0 ? int(id) : -10002;
}

// The parts of a carta porte under its header, as stpAltaFacturaCartaPorteCompleta
// numbers them (from 1): the procedure that writes one row of the part (whose
// declarations read the row's values), its table and the row's columns.
struct ParteCartaPorte {
    // The registry key, which must match the name given to r.add in registraCartaPorte to the
    // letter, including the ";1".
    const char *procedimiento;
    const char *tabla;
    // Builds the row from a context whose declarations are those of procedimiento. It includes the
    // idfacturacartaporte column, which the whole-document call takes out again before inserting.
    Fila (*fila)(db::ProcContext &);
};
// The position in this array is the part number less one: a packed part of 3 reads index 2, the
// motor transports. Reordering the entries would change the meaning of pFilas for the code that
// packs it, and the duplicate checks below also test the numbers 1, 3 and 4 directly.
const ParteCartaPorte partesCartaPorte[] = {
    {"stpAltaFacturaCartaPorteUbi;1", "facturas carta porte ubicaciones", filaUbicacion},
    {"stpAltaFacturaCartaPorteMerc;1", "facturas carta porte mercancias", filaMercancia},
    {"stpAltaFacturaCartaPorteAuto;1", "facturas carta porte autotransportes", filaAutotransporte},
    {"stpAltaFacturaCartaPorteFigura;1", "facturas carta porte figuratransporte", filaFigura},
};
const char *const llavesPartes[] = {"idfacturacpubicacion", "idfacturacpmercancia", "idfacturacpautotransporte",
                                    "idfacturacpfigura"};

// A whole carta porte in one call: the header as stpAltaFacturaCartaPorte
// writes it (same parameters, same codes), then every row of its parts as
// the part's own procedure would write it under that header, one INSERT per
// part.  pFilas, packed by Tfunc::AltaFacturaCartaPorteCompleta
// (db::PackWriter): a count, then per row its part (1 locations, 2 goods,
// 3 motor transports, 4 figures), the normalised parameter names of the
// part's procedure before the part's first row, and the row's values in
// their stored forms in the order of those names (the header's and the
// invoice's ids are this call's).  The header being new, the checks of the
// single-row procedures are made on the rows given: a location repeated
// (type and number), a second motor transport, a catalogue figure repeated
// answer -10001, a refused row -10002, with the part in pParte and the row's
// number within it (from 1) in pFila; pParte 0 is the header.  A refusal
// writes nothing.
int altaFacturaCartaPorteCompleta(db::ProcContext &ctx) {
    // Sets both outputs on every exit, so that a value the caller passed in pParte or pFila does
    // not come back as if it were a result. The successful return uses it too, with the header's
    // id as the code and zeros for the position.
    const auto rechaza = [&ctx](int codigo, int parte, int fila) {
        ctx.setOutput(s("pParte"), parte);
        ctx.setOutput(s("pFila"), fila);
        return codigo;
    };
    constexpr int nPartes = int(std::size(partesCartaPorte));
    struct Renglon {
        qint32 parte = 0;
        // Laid out by the declared order of the procedure's parameters, not by the order in which
        // the values were packed; NamedOrder::place makes the change.
        db::ParamValues valores;  // by the declared position of its part's procedure
    };
    const auto &registro = db::ProcedureRegistry::instance();
    // Held for the whole call, since the references taken from these pointers further down (info,
    // and the contexts built from it) need the declarations to stay alive.
    std::shared_ptr<const db::ProcedureInfo> infos[nPartes];
    for (int k = 0; k < nPartes; ++k)
        if (!(infos[k] = registro.find(s(partesCartaPorte[k].procedimiento)))) return rechaza(-10003, 0, 0);
    std::vector<Renglon> renglones;
    {
        // The reads below must follow the order of packing exactly: count, then part, names on a
        // part's first row, and values. The format is positional, so one read too many or too few
        // would shift everything after it. All rows are decoded before anything is sent to the
        // database.
        db::PackReader in(ctx.value(s("pFilas")).toByteArray());
        const quint32 n = in.count();
        QStringList nombres[nPartes];
        // Empty until the first row of the part arrives, because the mapping needs the names that
        // come with that row. Later rows of the part reuse it.
        std::optional<db::NamedOrder> ordenes[nPartes];
        bool entero = in.ok();
        // Stops at the first row that cannot be read whole, so a count larger than the data does
        // not keep the loop going.
        for (quint32 i = 0; i < n && entero; ++i) {
            Renglon r;
            r.parte = in.value().toInt();
            // Must come before any use of r.parte as an index. A failed read is caught here as
            // well when it yields an invalid value, since toInt then gives 0, which is outside 1
            // to 4.
            if (r.parte < 1 || r.parte > nPartes) return rechaza(-10003, 0, 0);
            QStringList &delaParte = nombres[r.parte - 1];
            // An empty list marks the first row of this part. Rows of different parts may be
            // interleaved: with parts 1, 2, 1 the names are read on the first two rows, and the
            // third goes straight to its values.
            if (delaParte.isEmpty()) {
                delaParte = in.strings();
                ordenes[r.parte - 1].emplace(*infos[r.parte - 1], delaParte);
            }
            const QVariantList v = in.list();
            // A row must bring exactly one value per name. It is placed only when that holds,
            // because a shorter or longer list would put values under the wrong parameters.
            entero = in.ok() && v.size() == delaParte.size();
            if (entero) r.valores = ordenes[r.parte - 1]->place(v);
            renglones.push_back(std::move(r));
        }
        // Damaged or cut data is refused as a whole, with pParte 0, since no row can be blamed
        // reliably. A count of 0 that reads well is accepted and produces a header without parts.
        if (!entero || renglones.size() != n) return rechaza(-10003, 0, 0);
    }
    // Reads one value of a packed row by parameter name, using the declarations of the row's own
    // part. A name that the part does not declare gives an invalid QVariant, which the numeric
    // checks below read as 0 and so treat as not given.
    const auto valorDe = [&](const Renglon &r, const char *parametro) {
        const db::ProcedureInfo &info = *infos[r.parte - 1];
        const db::ProcParam *p = info.param(s(parametro));
        return p ? r.valores.value(info.positionOf(*p)) : QVariant();
    };
    // The checks of the single-row procedures, on the rows given; a failure
    // is answered after the header's own checks, as those calls would meet
    // them one after the other.
    int rechazoFila = 0, parteRechazada = 0, filaRechazada = 0;
    {
        QSet<QString> ubicaciones;
        QSet<qint64> figuras;
        // Counts rows per part, which is the numbering returned in pFila. For packed parts 1, 2, 1
        // the third row is location number 2, not row 3.
        int fila[nPartes] = {};
        for (const Renglon &r : renglones) {
            const int k = r.parte - 1, n = ++fila[k];
            bool repetida = false;
            if (r.parte == 1 && valorDe(r, "pNumUbicacion").toLongLong() > 0) {
                // The separator keeps type and number from running together: without it, type "X1"
                // with number 2 and type "X" with number 12 would both give "X12" and the second
                // would be taken for a repeat.
                const QString clave = valorDe(r, "pTipoUbicacion").toString() + QChar(0x1f) +
                                      QString::number(valorDe(r, "pNumUbicacion").toLongLong());
                repetida = ubicaciones.contains(clave);
                ubicaciones.insert(clave);
            } else if (r.parte == 3 && n > 1) {
                // The count within the part is enough here: the second motor transport is refused
                // whatever it contains.
                repetida = true;
            } else if (r.parte == 4 && valorDe(r, "pIDFiguraTransporte").toLongLong() > 0) {
                // Only catalogue figures reach this point; those with an id of 0 were let through
                // by the condition, as in altaFacturaCartaPorteFigura.
                const qint64 figura = valorDe(r, "pIDFiguraTransporte").toLongLong();
                repetida = figuras.contains(figura);
                figuras.insert(figura);
            }
            if (repetida) {
                // Keeps the first repeat in packed order and stops. The refusal is only recorded
                // at this point; it is returned after the database has answered the header's
                // checks.
                std::tie(rechazoFila, parteRechazada, filaRechazada) = std::tuple(-10001, r.parte, n);
                break;
            }
        }
    }

    // The header's check, the header and every row of its parts in one wait:
    // a check that fails refuses what was written with it.  The parts' rows
    // read nothing back; each takes its header's id from the header written
    // just before it in the same wait (the invoice's only one once the check
    // passes).  A refused row leaves nothing of the call.
    qint64 cabecera = 0;
    // Filled in when the queued statements are answered, so they may only be read after the
    // attempt below has ended. They live outside the lambda, as do parte and fila, so that what
    // they hold survives an exception thrown inside it.
    db::Answer revision, id;
    int parte = 0, fila = 0;
    bool cabeceraEnviada = false;
    const bool ok = ctx.attempt([&] {
        const qint64 idFactura = ctx.int64(s("pIDFactura"));
        // Leaves without sending anything. The attempt may then count as successful, which is why
        // the id is tested again after it.
        if (idFactura <= 0) return;
        const QVariant factura = ctx.value(s("pIDFactura"));
        db::Query q(ctx.conn, s("SELECT (SELECT COUNT(*) FROM facturas WHERE idfactura = :f) AS factura, "
                                "(SELECT COUNT(*) FROM \"facturas carta porte\" WHERE idfactura = :f) AS cartaporte"));
        q.bind(s("f"), idFactura);
        // The row is built once and gives both the INSERT text and its values. The binding is by
        // position, so value i has to belong to column i of this same list.
        const Fila filaCab = filaCabecera(ctx);
        db::Query alta(ctx.conn, conta::textoInsercion(s("facturas carta porte"), filaCab, s("idfacturacartaporte")));
        for (std::size_t i = 0; i < filaCab.size(); ++i) alta.bindAt(int(i), filaCab[i].second);
        // Tells encolaFilas how each part row finds its header: by a subquery on the invoice,
        // because the header's id has not come back to this process when the rows are queued.
        const facturas::PosicionFilas suCabecera{
            s("idfacturacartaporte"),
            s("SELECT MAX(idfacturacartaporte) FROM \"facturas carta porte\" WHERE idfactura = %1"), factura, false};
        // Each statement sent after the header: its part and the number of
        // its first row.
        std::vector<std::pair<int, int>> enviadas;
        // From here on statements are queued and their answers arrive together, so nothing inside
        // this block can decide on the result of an earlier statement.
        db::Pipeline envio(ctx.conn);
        // The order of these two is fixed: the check must count the carta porte records before the
        // header adds its own, or it would find one and refuse every call. They are also
        // statements 0 and 1 in the error arithmetic below.
        revision = db::queueAnswer(q);
        id = db::queueAnswer(alta);
        cabeceraEnviada = true;
        // With a repeated row already found, only the check and the header are sent. That is
        // enough to learn whether the header has a refusal of its own, which takes precedence over
        // the repeat.
        for (int k = 0; k < nPartes && rechazoFila == 0; ++k) {
            const db::ProcedureInfo &info = *infos[k];
            const QString columnaCabecera = s("idfacturacartaporte");
            std::vector<Fila> filas;
            // Turns an index of filas back into the number reported in pFila.
            std::vector<int> numeros;  // each row's number within its part
            int n = 0;
            for (const Renglon &r : renglones) {
                // One pass over all the rows per part: each part's rows are gathered in packed
                // order, so their numbers agree with those of the duplicate check.
                if (r.parte != k + 1) continue;
                ++n;
                // A copy, since the invoice's id is about to be overwritten and renglones is const
                // here. Whatever invoice the packed row named is replaced by this call's,
                // converted to the kind that the part's procedure declares, so a row cannot end up
                // under another invoice.
                db::ParamValues valores = r.valores;
                valores[info.positionOf(*info.param(s("pIDFactura")))] =
                    db::convertParam(info, *info.param(s("pIDFactura")), factura);
                // The context takes a table for result rows; the row builders return a Fila
                // instead, so it is discarded with the context.
                db::MemTable sinFilas;
                // Lets the row builder read its parameters by name just as it does inside the
                // part's own procedure, so both ways of saving fill the same columns.
                db::ProcContext delRenglon(ctx.conn, info, valores, sinFilas);
                Fila f = partesCartaPorte[k].fila(delRenglon);
                // The header's id is supplied by suCabecera. The builder's own copy comes from
                // pIDFacturaCP, which cannot hold the id of a header being created in this call,
                // and the column must not be given twice.
                std::erase_if(f, [&](const auto &c) { return c.first == columnaCabecera; });
                filas.push_back(std::move(f));
                numeros.push_back(n);
            }
            // A part without rows queues no statement and adds nothing to enviadas, so the
            // positions of the later statements stay right.
            if (filas.empty()) continue;
            // Index in filas of the first row of each statement queued. A part may need more than
            // one statement, and each one gets its own entry in enviadas.
            std::vector<std::size_t> primeras;
            std::size_t fallida = 0;
            const bool encoladas =
                facturas::encolaFilas(ctx.conn, s(partesCartaPorte[k].tabla), filas, primeras, fallida, suCabecera);
            for (const std::size_t p : primeras) enviadas.emplace_back(k + 1, numeros[p]);
            // A row that could not be queued is known exactly, by its index. Its position is noted
            // before throwing, and the exception makes the attempt fail so that the header is not
            // kept.
            if (!encoladas) {
                parte = k + 1;
                fila = numeros[fallida];
                throw db::DbError(s("No se pudo registrar la carta porte."));
            }
        }
        try {
            envio.finish();
        } catch (const db::DbError &) {
            // The check and the header went first.
            const qint64 i = envio.refusedStatement() - 2;
            if (i >= 0 && std::size_t(i) < enviadas.size()) std::tie(parte, fila) = enviadas[std::size_t(i)];
            // Thrown again so that the attempt ends as failed; catching it here serves only to
            // record the position.
            throw;
        }
    });
    // The results are examined in the order in which separate calls would have met them: invoice,
    // existing carta porte, header, repeated rows and then refused rows. Answers that never
    // arrived are handled first, because the fields cannot be read without a row.
    if (ctx.int64(s("pIDFactura")) <= 0 || !revision.answered() || revision.rows().isEmpty() ||
        revision.field(s("factura")).asInt64() <= 0)
        return rechaza(-10002, 0, 0);
    if (revision.field(s("cartaporte")).asInt64() > 0) return rechaza(-10001, 0, 0);
    // The id comes from the header's INSERT, which was given the key column's name for this
    // purpose. It can be present even when a later row was refused, so a positive value does not
    // yet mean success.
    cabecera = id.rows().isEmpty() ? 0 : id.field(s("idfacturacartaporte")).asInt64();
    if (!cabeceraEnviada || cabecera <= 0) return rechaza(-10003, 0, 0);
    if (rechazoFila != 0) return rechaza(rechazoFila, parteRechazada, filaRechazada);
    // A failure with no part noted belongs to the call as a whole and answers -10003; one tied to
    // a part answers -10002 with its position.
    if (!ok) return parte == 0 ? rechaza(-10003, 0, 0) : rechaza(-10002, parte, fila);
    // Success: the header's id, with both outputs at 0.
    return rechaza(int(cabecera), 0, 0);
}

// A figure is numbered within its type.  Saving a number that the same person
// (same RFC) already holds changes that figure, which is how the figure window
// saves a figure it loaded; a number held by someone else is refused.  A
// number of 0 takes the next one of the type.
int altaFiguraTransporte(db::ProcContext &ctx) {
    const QVariant tipo = ctx.value(s("pIDCatCPFiguraTransporte"));
    qint64 numero = ctx.integer(s("pNumFigura"));
    qint64 existente = 0;
    // A number of zero or less has no holder to look for, so the figure goes directly to the
    // numbering below.
    if (numero > 0) {
        db::Query q(ctx.conn, s("SELECT idfiguratransporte, rfcfigura FROM \"figuras transporte\" "
                                "WHERE idcatcpfiguratransporte = :t AND numfigura = :n"));
        q.bind(s("t"), tipo);
        q.bind(s("n"), numero);
        q.open();
        if (!q.eof()) {
            // Outer spaces and letter case do not count: " abc " and "ABC" are the same person,
            // and the save becomes a change of the existing figure.
            if (q.field(s("rfcfigura")).asString().trimmed().compare(ctx.text(s("pRFCFigura")).trimmed(),
                                                                      Qt::CaseInsensitive) != 0)
                return -10001;
            // A positive value here means a change from this point on: the number is kept as
            // given, the old row is removed, and its references are moved at the end.
            existente = q.field(s("idfiguratransporte")).asInt64();
        }
    }
    // A new figure: its proposed number when nobody took it meanwhile, else
    // the next of its type.
    if (existente <= 0)
        numero =
            comp::numeroPropuesto(ctx.conn, "figuras transporte", "numfigura", "idcatcpfiguratransporte", tipo, numero);
    // The old row goes first so that two rows do not hold the same type and number at once. The
    // deletion runs in its own attempt, so a database refusal becomes -10002 instead of an
    // exception leaving the procedure.
    if (existente > 0) {
        const bool ok = ctx.attempt([&] {
            ejecuta(ctx.conn, s("DELETE FROM \"figuras transporte\" WHERE idfiguratransporte = :id"),
                    {{"id", existente}});
        });
        if (!ok) return -10002;
    }
    // The whole figure is written again from the parameters. A field the caller does not supply is
    // not taken from the deleted row, so a change must send every value that is to be kept.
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
    // Must be tested before the references are moved, or they would be pointed at an id that does
    // not exist.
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
    // The type has to match one of the two words exactly, accent and capital included, once the
    // outer spaces are gone. It also selects the numbering series, so another spelling would start
    // a series of its own.
    if (tipo != QStringLiteral("Camión") && tipo != QStringLiteral("Remolque")) return -1045;
    qint64 numero = ctx.integer(s("pNumCamion"));
    // Unlike figures, where 0 asks for the next number, a truck or trailer must come with a
    // proposed number.
    if (numero <= 0) return -1046;
    // Plates are compared within the company and across both record types, so a trailer cannot
    // take a truck's plate. Records without a plate skip the check and may be many. The trimmed
    // text is the one stored, which keeps later comparisons from failing on outer spaces.
    const QString placa = ctx.text(s("pPlaca")).trimmed();
    if (!placa.isEmpty() &&
        valor(ctx.conn,
              s("SELECT COUNT(*) AS n FROM \"camiones remolques cp\" WHERE idempresa = :e AND placa = :p"),
              {{"e", ctx.value(s("pIDEmpresa"))}, {"p", placa}}, 0)
                .toLongLong() > 0)
        return -1048;
    // Done after the refusals, so that a number is only worked out for a record about to be
    // written. The number stored may differ from the one proposed, and the caller receives only
    // the id.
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
    // All four requirements are tested before the deletion below; tested later, an incomplete call
    // would already have removed the current insurer. The first one missing decides the code, from
    // -101 to -104.
    if (ctx.int64(s("pIDEmpresa")) <= 0) return -101;
    if (ctx.text(s("pTipoSeguro")).trimmed().isEmpty()) return -102;
    if (ctx.text(s("pNomSeguro")).trimmed().isEmpty()) return -103;
    if (ctx.text(s("pNumPoliza")).trimmed().isEmpty()) return -104;
    // Replacing is a deletion followed by an insert, so the record gets a new id each time. With
    // no previous insurer the deletion simply matches nothing. The type is compared exactly as it
    // was given, which is also how it is stored.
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
    // By this point the previous insurer has been deleted, so a caller that gets -105 must undo
    // its unit of work to keep it.
    return id > 0 ? int(id) : -105;
}

}  // namespace

namespace comp {

// Removes an invoice's carta porte with all its parts, and does nothing if there is none. It
// returns no code and makes no attempt of its own, so errors and the unit of work are the caller's
// concern.
void eliminaCartaPorteFactura(db::Connection &c, qint64 idFactura) {
    // The parts go before the header because their rows are found through it: with the header
    // deleted first, the subquery would return nothing and the rows would be left behind. A new
    // table of parts has to be added to this list as well as to partesCartaPorte.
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

// Makes the procedures callable by name. The whole-document procedure looks up its four parts here
// when it is called, not when it is registered, so the order of the additions does not matter, but
// all four must be present or it answers -10003.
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
          altaFacturaCartaPorte);
    // Used in two ways: for direct calls, and as the layout into which the whole-document call
    // places its packed rows. A new column needs its parameter here and its pair in filaUbicacion.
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
           {"pIDCatCPMunicipio", K::Int64},   {"pCodigoPostal", K::Text},        {"pUsuario", K::Text},
           {"pClaveMunicipio", K::Text},      {"pNombreLocalidad", K::Text}},
          altaFacturaCartaPorteUbi);
    // pCantidad and pValorMerc are K::Rate because redondeado and exacto read them with ctx.rate.
    // As K::Currency they would be cut to four decimals before the exact text could be made.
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
          altaFacturaCartaPorteMerc);
    // pPrimaSeguro is the one K::Rate here, for the pair of premium columns. The declared order is
    // free to differ from the row's, as with pUsuario and pPesoBrutoVehicular, because values are
    // matched by name.
    r.add(s("stpAltaFacturaCartaPorteAuto;1"),
          {{"pIDFacturaCP", K::Int64},        {"pIDFactura", K::Int64},         {"pTipoTransporte", K::Text},
           {"pIDCatCPTipoPermiso", K::Int64}, {"pNumPermisoSCT", K::Text},      {"pIDCatCPConfigAuto", K::Int64},
           {"pPlacaVM", K::Text},             {"pAnioModeloVM", K::Integer},    {"pNomSegRespCivil", K::Text},
           {"pPolSegRespCivil", K::Text},     {"pNomSegMedAmbiente", K::Text},  {"pPolSegMedAmbiente", K::Text},
           {"pNomSegCarga", K::Text},         {"pPolSegCarga", K::Text},        {"pPrimaSeguro", K::Rate},
           {"pIDCatCPSubTipoRem", K::Int64},  {"pPlacaRem", K::Text},           {"pIDCatCPSubTipoRem2", K::Int64},
           {"pPlacaRem2", K::Text},           {"pUsuario", K::Text},            {"pPesoBrutoVehicular", K::Currency}},
          altaFacturaCartaPorteAuto);
    // pIDFactura has to stay declared in each of the four parts: the whole-document call
    // dereferences it without testing whether it was found.
    r.add(s("stpAltaFacturaCartaPorteFigura;1"),
          {{"pIDFacturaCP", K::Int64},           {"pIDFactura", K::Int64},      {"pIDFiguraTransporte", K::Int64},
           {"pIDCatCPFiguraTransporte", K::Int64}, {"pRFCFigura", K::Text},     {"pNumLicencia", K::Text},
           {"pNombreFigura", K::Text},           {"pNumRegIDTribFigura", K::Text}, {"pIDCatPais", K::Int64},
           {"pCalle", K::Text},                  {"pNumExterior", K::Text},     {"pNumInterior", K::Text},
           {"pColonia", K::Text},                {"pLocalidad", K::Text},       {"pReferencia", K::Text},
           {"pMunicipio", K::Text},              {"pEstado", K::Text},          {"pIDPais", K::Int64},
           {"pCodigoPostal", K::Text},           {"pUsuario", K::Text}},
          altaFacturaCartaPorteFigura);
    // The header's parameters repeat those of stpAltaFacturaCartaPorte;1, since filaCabecera reads
    // them in both cases. pParte and pFila are InOut so that the values set by rechaza return to
    // the caller.
    r.add(s("stpAltaFacturaCartaPorteCompleta;1"),
          {{"pIDFactura", K::Int64},       {"pVersion", K::Text},
           {"pTranspInternac", K::Boolean}, {"pEntSalMerc", K::Text},
           {"pIDCatPaisOrigDest", K::Int64}, {"pIDCveTransporte", K::Int64},
           {"pTotalDistRecKm", K::Currency}, {"pPesoBrutoTotal", K::Currency},
           {"pIDCatCPClaveUnidadPeso", K::Int64}, {"pPesoNetoTotal", K::Currency},
           {"pNumTotalMerc", K::Integer},   {"pCargoPorTasa", K::Rate},
           {"pIDAutoTransporte", K::Int64}, {"pUsuario", K::Text},
           {"pIdCCP", K::Text},             {"pFilas", K::Blob},
           {"pParte", K::Integer, db::ParamDir::InOut}, {"pFila", K::Integer, db::ParamDir::InOut}},
          altaFacturaCartaPorteCompleta);
    // No company is declared: the catalogue of figures is numbered by type alone.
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
    // The company is needed for the plate check and is stored with the record, whereas the
    // numbering goes by pTipoRegistro.
    r.add(s("stpAltaCamionRemCP;1"),
          {{"pTipoRegistro", K::Text},     {"pNumCamion", K::Integer},       {"pMarca", K::Text},
           {"pPlaca", K::Text},            {"pAnio", K::Integer},            {"pIDCatCPTipoPermiso", K::Int64},
           {"pNumPermiso", K::Text},       {"pIDCatCPConfigAuto", K::Int64}, {"pNomAseguradora", K::Text},
           {"pNumPoliza", K::Text},        {"pIDCatCPSubtipoRem", K::Int64}, {"pIDChofer", K::Int64},
           {"pIDEmpresa", K::Int64},       {"pIDSucursal", K::Int64},        {"pUsuario", K::Text}},
          altaCamionRemCP);
    // Company and insurance type together select the insurer being replaced. The premium is
    // K::Rate so that it can be kept both rounded and exact, as in the motor transport's row.
    r.add(s("stpAltaCatCPAseguradoras;1"),
          {{"pTipoSeguro", K::Text}, {"pNomSeguro", K::Text}, {"pNumPoliza", K::Text}, {"pPrimaSeguro", K::Rate},
           {"pIDEmpresa", K::Int64}, {"pUsuario", K::Text}},
          altaCatCPAseguradoras);
}

}  // namespace qv::procedures
