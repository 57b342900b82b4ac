// Invoice records: the header with its parties' snapshot and opening register
// row, the payment register that tracks what is still owed, the stamp and the
// other CFDI records of an invoice (its lines are in FacturasDetalles.cpp, its
// deletion in FacturasEliminar.cpp).
#include "database/procedures/FacturasComun.h"
#include "platform/db/Numbering.h"
#include "platform/db/Pipeline.h"

#include <algorithm>
#include <memory>

namespace qv::procedures {
namespace {

using K = db::ParamKind;
using conta::ejecuta;
using conta::valor;
using facturas::Fila;
using facturas::insertaFila;
using facturas::param;

// These are the two document types the header accepts. Callers' text is trimmed and then compared
// with them exactly, so "cliente" in lower case matches neither one and altaMaestro refuses it.
const QString Cliente = QStringLiteral("Cliente");
const QString Proveedor = QStringLiteral("Proveedor");

// Pairs a table column with the procedure parameter that fills it. The tables built from it drive
// both the column list of an insert and the values bound to it, so the order of a table's entries
// is the order of the markers wherever binding goes by position.
struct Col {
    const char *columna;
    const char *parametro;
};

// The header's columns filled straight from a parameter (the snapshot, the
// document, its amounts and its CFDI data).
const Col columnasMaestro[] = {
    {"idempresa", "pIDEmpresa"},
    {"idsucursal", "pIDSucursal"},
    {"idcliente", "pIDCliente"},
    {"idproveedor", "pIDProveedor"},
    {"idvendedor", "pIDVendedor"},
    {"tipopago", "pTipoPago"},
    {"tipofactura", "pTipoFactura"},
    {"prefijo", "pPrefijo"},
    {"idmoneda", "pIDMoneda"},
    {"diascondpago", "pDiasCondPago"},
    {"diascondentrega", "pDiasCondEntrega"},
    {"diasprontopago", "pDiasProntoPago"},
    {"descprontopago", "pDescprontoPago"},
    {"porcentajeiva", "pPorcIVA"},
    {"tieneretenciones", "pTieneRetenciones"},
    {"porcentajeretiva", "pPorcRetIVA"},
    {"porcentajeretisr", "pPorcRetISR"},
    {"importe", "pImporte"},
    {"importedescto", "pImporteDescto"},
    {"subtotal", "pSubtotal"},
    {"iva", "pIVA"},
    {"subtotalantret", "pSubtotalAntRet"},
    {"retiva", "pRetIVA"},
    {"retisr", "pRetISR"},
    {"ieps", "pIEPS"},
    {"totimplocal", "pTotImpLocal"},
    {"totalpagar", "pTotalPagar"},
    {"totalpagarletra", "pTotalPagarLetra"},
    {"formapago", "pFormaPago"},
    {"idmonedapago", "pIDMonedaPago"},
    {"tipocambio", "pTipoCambio"},
    {"fluctuacion", "pFluctuacion"},
    {"clasificacionfac", "pClasificacionFac"},
    {"ajustecantidad", "pAjusteCantidad"},
    {"mermas", "pMermas"},
    {"fletes", "pFletes"},
    {"idfacturaoriginal", "pIDFacturaOriginal"},
    {"idtipofac", "pIDTipoFac"},
    {"version", "pVersion"},
    {"serie", "pSerie"},
    {"ejercicioaprobacion", "pEjAprobacion"},
    {"numaprobacion", "pNumAprobacion"},
    {"numcertificado", "pNumCertificado"},
    {"tipocomprobante", "pTipoComprobante"},
    {"sello", "pSello"},
    {"certificado", "pCertificado"},
    {"cadenaoriginal", "pCadenaOriginal"},
    {"eselectronica", "pEsElectronica"},
    {"formapagofac", "pFormaPagoFac"},
    {"condpago", "pCondPago"},
    {"motivodescto", "pMotivoDescto"},
    {"metodopago", "pMetodoPago"},
    {"numctapago", "pNumctaPago"},
    {"lugarexp", "pLugarExp"},
    {"uuid", "pUUID"},
    {"observaciones", "pObservaciones"},
    {"idsucursalcomp", "pIDSucursalComp"},
    {"tipoaddenda", "pTipoAddenda"},
    {"idcatregimen", "pIDCatRegimen"},
    {"idcatusocfdi", "pIDCatUsoCFDI"},
    {"idcatformapago", "pIDCatFormaPago"},
    {"idcatmetodopago", "pIDCatMetodoPago"},
    {"confirmacion", "pConfirmacion"},
    {"residenciafiscal", "pResidenciaFiscal"},
    {"tienecfdirel", "pTieneCFDIRel"},
    {"idcattiporelacion", "pIDCatTipoRelacion"},
    {"idprefactura", "pIDPrefactura"},
    {"idcatexportacion", "pIDCatExportacion"},
    {"referencia", "pReferencia"},
    {"cveperiodicidadglobal", "pCvePeriodicidadGlobal"},
    {"cvemesesglobal", "pCveMesesGlobal"},
    {"aniofacglobal", "pAnioFacGlobal"},
    {"cveregimenreceptor", "pCveRegimenReceptor"},
    {"detallista", "pDetallista"},
    {"usuario", "pUsuario"},
};

// The snapshot columns that the two general wrappers send and the imported
// header reads from its parties' rows.
const Col columnasInstantanea[] = {
    {"razonsocial", "pRazonSocial"},
    {"rfcempresa", "pRFCEmpresa"},
    {"domempresa", "pDomEmpresa"},
    {"numextempresa", "pNumExtEmpresa"},
    {"numintempresa", "pNumIntEmpresa"},
    {"delempresa", "pDelEmpresa"},
    {"colempresa", "pColEmpresa"},
    {"cpempresa", "pCPEmpresa"},
    {"localidadempresa", "pLocalidadEmpresa"},
    {"estadoempresa", "pEstadoEmpresa"},
    {"numsucursal", "pNumSucursal"},
    {"nomsucursal", "pNomSucursal"},
    {"domiciliosuc", "pDomicilioSuc"},
    {"coloniasuc", "pColoniaSuc"},
    {"cpsucursal", "pCPSucursal"},
    {"localidadsuc", "pLocalidadSuc"},
    {"estadosuc", "pEstadoSuc"},
    {"numcliente", "pNumCliente"},
    {"nomcliente", "pNomCliente"},
    {"rfccliente", "pRFCCliente"},
    {"domiciliocliente", "pDomicilioCliente"},
    {"coloniacliente", "pColoniaCliente"},
    {"delegacioncte", "pDelCliente"},
    {"cpcliente", "pCPCliente"},
    {"localidadcliente", "pLocalidadCliente"},
    {"estadocliente", "pEstadoCliente"},
    {"numproveedor", "pNumProveedor"},
    {"nomproveedor", "pNomProveedor"},
    {"rfcproveedor", "pRFCProveedor"},
    {"domicilioproveedor", "pDomicilioProveedor"},
    {"coloniaproveedor", "pColoniaProveedor"},
    {"cpproveedor", "pCPProveedor"},
    {"localidadproveedor", "pLocalidadProveedor"},
    {"estadoproveedor", "pEstadoProveedor"},
    {"numvendedor", "pNumVendedor"},
    {"nomvendedor", "pNomVendedor"},
};

// The snapshot of the imported header, read from the parties' rows by id;
// a party that is not there leaves its columns empty.
void instantaneaPorIds(db::ProcContext &ctx, Fila &fila) {
    // One party to read. Each statement takes its row id under the same marker `:id`, which lets a
    // single loop bind and open them alike, and `columnas` maps the invoice's names to the party
    // table's own names.
    struct Lectura {
        const char *sql;
        const char *parametro;
        std::vector<std::pair<const char *, const char *>> columnas;  // invoice column <- row column
    };
    // The invoice columns named here are the same 36 that columnasInstantanea lists, because the
    // two ways of building a header must fill the same snapshot. A column added to one table
    // belongs in the other as well. Source names differ from party to party: the address comes
    // from `calle` for a company or branch but from `domicilio` for a customer or supplier.
    const Lectura lecturas[] = {
        {"SELECT * FROM empresas WHERE idempresa = :id",
         "pIDEmpresa",
         {{"razonsocial", "razonsocial"},
          {"rfcempresa", "rfcempresa"},
          {"domempresa", "calle"},
          {"numextempresa", "numexterior"},
          {"numintempresa", "numinterior"},
          {"delempresa", "delegacion"},
          {"colempresa", "colonia"},
          {"cpempresa", "codigopostal"},
          {"localidadempresa", "localidad"},
          {"estadoempresa", "estado"}}},
        {"SELECT * FROM sucursales WHERE idsucursal = :id",
         "pIDSucursal",
         {{"numsucursal", "numsucursal"},
          {"nomsucursal", "razonsocial"},
          {"domiciliosuc", "calle"},
          {"coloniasuc", "colonia"},
          {"cpsucursal", "codigopostal"},
          {"localidadsuc", "localidad"},
          {"estadosuc", "estado"}}},
        {"SELECT * FROM clientes WHERE idcliente = :id",
         "pIDCliente",
         {{"numcliente", "numcliente"},
          {"nomcliente", "nomcliente"},
          {"rfccliente", "rfc"},
          {"domiciliocliente", "domicilio"},
          {"coloniacliente", "colonia"},
          {"delegacioncte", "delegacion"},
          {"cpcliente", "codigopostal"},
          {"localidadcliente", "localidad"},
          {"estadocliente", "estado"}}},
        {"SELECT * FROM proveedores WHERE idproveedor = :id",
         "pIDProveedor",
         {{"numproveedor", "numproveedor"},
          {"nomproveedor", "nomproveedor"},
          {"rfcproveedor", "rfc"},
          {"domicilioproveedor", "domicilio"},
          {"coloniaproveedor", "colonia"},
          {"cpproveedor", "codigopostal"},
          {"localidadproveedor", "localidad"},
          {"estadoproveedor", "estado"}}},
        {"SELECT * FROM vendedores WHERE idvendedor = :id",
         "pIDVendedor",
         {{"numvendedor", "numvendedor"}, {"nomvendedor", "nomvendedor"}}},
    };
    for (const Lectura &l : lecturas) {
        const qint64 id = ctx.int64(QString::fromLatin1(l.parametro));
        // A party not given (id 0 or null read as 0) costs no query. A sale without a supplier,
        // for instance, simply skips the proveedores read.
        if (id <= 0) continue;
        db::Query q(ctx.conn, QString::fromLatin1(l.sql));
        q.bind(QStringLiteral("id"), id);
        q.open();
        if (q.eof()) continue;
        for (const auto &[columna, origen] : l.columnas) {
            const db::Field f = q.field(QString::fromLatin1(origen));
            // A null in the party's row is left out of `fila` instead of being added as a null, so
            // the invoice's row does not name that column at all.
            if (!f.isNull()) fila.emplace_back(QString::fromLatin1(columna), f.value());
        }
    }
}

// Ledger lines of an imported sales header: the customer's cargo for the
// total under the caller's movement number.
int posteaMaestro(db::ProcContext &ctx, qint64 idFactura, qint64 idCuentaCliente, qint64 idRFC, const QString &folio) {
    // Fills one ledger line from the call's parameters and hands it to facturas::postea. The
    // invoice must already be stored, since its id goes in as the line's document. The caller
    // reads a result of zero or less as a failed posting.
    facturas::LineaConta l;
    l.idEmpresa = ctx.value(QStringLiteral("pIDEmpresa"));
    l.numMovimiento = ctx.int64(QStringLiteral("pNumMovimiento"));
    // The document type decides both the side of the movement and the kind of policy: "Cliente"
    // gives Cargo with Ingresos, and the other type gives Abono with Egresos.
    const bool venta = ctx.text(QStringLiteral("pTipoFactura")).trimmed() == Cliente;
    l.tipoMovimiento = venta ? QStringLiteral("Cargo") : QStringLiteral("Abono");
    l.idCuentaContable = idCuentaCliente;
    l.importe = ctx.currency(QStringLiteral("pTotalPagar"));
    l.idDocumento = idFactura;
    l.documento = QStringLiteral("Fac");
    l.tipoPoliza = venta ? QStringLiteral("Ingresos") : QStringLiteral("Egresos");
    l.fecha = ctx.dateTime(QStringLiteral("pFecha"));
    l.idRFC = idRFC;
    l.descripcion = QStringLiteral("Factura %1").arg(folio);
    l.numDocumento = folio;
    l.tipoCambio = ctx.value(QStringLiteral("pTipoCambio"));
    l.usuario = ctx.value(QStringLiteral("pUsuario"));
    return facturas::postea(ctx, l);
}

// The header's row as the call's parameters give it (all but the links the
// save fills after it: the register row).  `idRFC` is the imported
// header's RFC read from its customer.
// A table of columns with their names as texts, made once: a save of many
// invoices builds a header's row of a hundred columns for each.
struct ColTexto {
    // Holds the two names already converted to QString, so that filling a row copies shared
    // strings instead of converting Latin-1 text for each column of each invoice.
    QString columna, parametro;
};
// The array is taken by reference so that its length N is deduced from the table itself. Entries
// can be added to a table without a count to keep in step, and the reserve is exact.
template <std::size_t N>
std::vector<ColTexto> textosDe(const Col (&cols)[N]) {
    std::vector<ColTexto> t;
    t.reserve(N);
    for (const Col &c : cols) t.push_back({QString::fromLatin1(c.columna), QString::fromLatin1(c.parametro)});
    return t;
}

// The parameter names of `cols`, in their order.
QStringList parametrosDe(const std::vector<ColTexto> &cols) {
    // The order matters: filaMaestro looks these names up in one go and pairs the answers with the
    // columns by index.
    QStringList n;
    for (const ColTexto &c : cols) n << c.parametro;
    return n;
}

// Builds the row without writing it. Columns copied straight from parameters come first, then the
// parties' snapshot, then the values that are worked out here (composed number, due date, state
// and balance). `numero` must be final by now because two columns depend on it. `idRFC` is read
// just for the imported header; the other one takes pIDRFC from the call.
Fila filaMaestro(db::ProcContext &ctx, bool importada, qint64 numero, qint64 idRFC) {
    // Function-local statics are filled on the first call and shared by later ones, with the
    // language guaranteeing a single initialisation under threads. The name lists below are made
    // from these two, so they have to be declared after them.
    static const std::vector<ColTexto> maestro = textosDe(columnasMaestro);
    static const std::vector<ColTexto> instantanea = textosDe(columnasInstantanea);
    static const QStringList nombresMaestro = parametrosDe(maestro), nombresInstantanea = parametrosDe(instantanea);
    Fila fila;
    // At most twelve columns are appended after the two tables (three for account, RFC and folio,
    // and nine common ones), so the extra 16 keeps the vector from growing while it is filled.
    fila.reserve(maestro.size() + instantanea.size() + 16);
    // The answer holds one entry per name, null where the running procedure does not declare it.
    // Such a column is left out of the row. The imported header, for example, declares no
    // pIDPrefactura, so its row has no idprefactura, while the general header sends it.
    const std::vector<const db::ProcParam *> &deMaestro = db::declaredParams(ctx.procedure(), nombresMaestro);
    for (std::size_t i = 0; i < maestro.size(); ++i)
        if (const db::ProcParam *p = deMaestro[i]) fila.emplace_back(maestro[i].columna, param(ctx, *p));
    // The imported call carries party ids but no names or addresses, so its snapshot has to come
    // from the database. The general call brings the snapshot as parameters and no party row is
    // read.
    if (importada) {
        instantaneaPorIds(ctx, fila);
    } else {
        const std::vector<const db::ProcParam *> &deInstantanea = db::declaredParams(ctx.procedure(), nombresInstantanea);
        for (std::size_t i = 0; i < instantanea.size(); ++i)
            // One not declared raises as the call's read of it does.
            fila.emplace_back(instantanea[i].columna, deInstantanea[i] ? param(ctx, *deInstantanea[i])
                                                                       : param(ctx, instantanea[i].parametro));
    }
    // The imported procedure declares none of these three parameters. Its RFC id is the one
    // altaMaestro found in the customer's row, and its account id is used for the ledger line
    // instead of being stored in this row.
    if (!importada) {
        fila.emplace_back(QStringLiteral("idrfc"), param(ctx, "pIDRFC"));
        fila.emplace_back(QStringLiteral("idcuentacontable"), param(ctx, "pIDCuentaContable"));
        fila.emplace_back(QStringLiteral("folio"), param(ctx, "pFolio"));
    } else {
        fila.emplace_back(QStringLiteral("idrfc"), idRFC);
    }
    // The two procedures name the invoice date differently, pFecha for the imported header and
    // pFechaFactura for the general one. The same choice is made again for the due date and in the
    // register's opening row, and the three have to agree.
    const QVariant fecha = ctx.value(importada ? QStringLiteral("pFecha") : QStringLiteral("pFechaFactura"));
    fila.emplace_back(QStringLiteral("fechafactura"), fecha);
    fila.emplace_back(QStringLiteral("numfactura"), numero);
    // Series and number joined with no separator and the series trimmed: series "A " with number
    // 15 gives "A15". altaMaestro composes the ledger's folio by the same rule.
    fila.emplace_back(QStringLiteral("numfaccomp"),
                      param(ctx, "pSerie").toString().trimmed() + QString::number(numero));
    // The due date: the caller's, else the invoice date plus its days of credit.
    if (!facturas::fechaVacia(ctx, "pFechaVenc")) {
        fila.emplace_back(QStringLiteral("fechavenc"), ctx.value(QStringLiteral("pFechaVenc")));
    } else {
        // The days of credit arrive as a currency value, so the raw integer is divided by the
        // scale to get whole days. The division drops any fraction: 30.75 counts as 30 days, and
        // an invoice of 1 March with 30 days falls due on 31 March.
        const qint64 dias = ctx.currency(QStringLiteral("pDiasCondPago")).raw() / Currency::Scale;
        const QDateTime f = ctx.dateTime(importada ? QStringLiteral("pFecha") : QStringLiteral("pFechaFactura"));
        fila.emplace_back(QStringLiteral("fechavenc"), db::storedDateTimeText(f.addDays(dias)));
    }
    // The foreign tax registration travels as a number and is stored as text.
    const qint64 numRegIDTrib = ctx.int64(QStringLiteral("pNumRegIDTrib"));
    // Zero or a negative number means there is no foreign registration, and the column then gets
    // an empty text instead of "0".
    fila.emplace_back(QStringLiteral("numregidtrib"),
                      numRegIDTrib > 0 ? QString::number(numRegIDTrib) : QStringLiteral(""));
    // Two state columns come from this one text. `estadoregistro` keeps the caller's words,
    // trimmed, while `estadofactura` is reduced to "Cancelado" or "Activo", so " cancelado " is
    // stored as Cancelado and anything else, even an empty text, as Activo.
    const QString estado = param(ctx, "pEstadoRegistro").toString().trimmed();
    const bool cancelada = estado.compare(QLatin1String("Cancelado"), Qt::CaseInsensitive) == 0;
    const Currency total = ctx.currency(QStringLiteral("pTotalPagar"));
    const Currency pagado = ctx.currency(QStringLiteral("pCantidadPagada"));
    fila.emplace_back(QStringLiteral("estadofactura"),
                      cancelada ? QStringLiteral("Cancelado") : QStringLiteral("Activo"));
    fila.emplace_back(QStringLiteral("estadoregistro"), estado);
    // Amounts go in as the raw scaled integer of Currency, which keeps them exact to the cent
    // through the subtraction below.
    fila.emplace_back(QStringLiteral("cantidadpagada"), QVariant::fromValue(pagado.raw()));
    // A total of 1,160.00 with 160.00 already paid leaves 1,000.00 owed. An invoice that is stored
    // as cancelled owes nothing, whatever its total.
    fila.emplace_back(QStringLiteral("saldoapagar"), QVariant::fromValue(cancelada ? 0 : (total - pagado).raw()));

    return fila;
}

// The opening row of the register: what is owed from the start.
Fila filaRegistroAlta(db::ProcContext &ctx, const QVariant &idFactura, bool importada) {
    // The balance before this row is the full total and the balance after it is the total less
    // what was paid on the spot: 1,160.00 with 160.00 paid gives saldoanterior 1,160.00 and
    // saldonuevo 1,000.00. `idFactura` may be a null value when the row is prepared before the
    // header has an id, as altaMaestro does on PostgreSQL.
    const QString estado = param(ctx, "pEstadoRegistro").toString().trimmed();
    const Currency total = ctx.currency(QStringLiteral("pTotalPagar"));
    const Currency pagado = ctx.currency(QStringLiteral("pCantidadPagada"));
    return {{QStringLiteral("idfactura"), idFactura},
            {QStringLiteral("fecharegistro"),
             ctx.value(importada ? QStringLiteral("pFecha") : QStringLiteral("pFechaFactura"))},
            {QStringLiteral("estadoregistro"), estado},
            {QStringLiteral("tiporegistro"), QStringLiteral("Alta")},
            {QStringLiteral("formapago"), param(ctx, "pFormaPago")},
            {QStringLiteral("cantidadpagada"), QVariant::fromValue(pagado.raw())},
            {QStringLiteral("saldoapagar"), QVariant::fromValue((total - pagado).raw())},
            {QStringLiteral("saldoanterior"), QVariant::fromValue(total.raw())},
            {QStringLiteral("saldonuevo"), QVariant::fromValue((total - pagado).raw())},
            {QStringLiteral("usuario"), param(ctx, "pUsuario")}};
}

// Counts the stored invoices that already hold this number, using the query shared through
// facturas::consultaDuplicados. A number of zero or less stands for "none given", so it can clash
// with nothing and no query is made.
qint64 duplicados(db::ProcContext &ctx, bool venta, qint64 numero) {
    if (numero <= 0) return 0;
    const std::unique_ptr<db::Query> q = facturas::consultaDuplicados(ctx, venta, numero);
    q->open();
    return q->eof() ? 0 : q->field(QStringLiteral("n")).asInt64();
}

// The header's row as the call gives it back: its id and the number it was
// stored with (taken here when none was given), so the caller need not read
// it again.
void numeroGuardado(db::ProcContext &ctx, qint64 idFactura, qint64 numero) {
    // The columns are declared before the row, and the row's two values follow their order.
    db::MemTable &salida = ctx.rows();
    salida.setColumns({QStringLiteral("idfactura"), QStringLiteral("numfactura")});
    salida.appendRow({idFactura, numero});
}

// The header of an invoice.  A customer document without a number takes the
// next one of its company, series and electronic flag (from the series'
// first folio, `pFolioInicial`, when it has none yet); a number given and
// already held is refused.  The number, and the UUID of a customer document,
// are guarded by the table's unique keys.
int altaMaestro(db::ProcContext &ctx, bool importada) {
    // The steps run in a fixed order: refusals that need no write come first, then the number is
    // settled, then the row is built, and the writes follow by one of two routes depending on the
    // engine. Success returns the new invoice's id; refusals are negative codes that tell the
    // caller which check failed.
    const QString tipo = ctx.text(QStringLiteral("pTipoFactura")).trimmed();
    if (tipo != Cliente && tipo != Proveedor) return -130;
    const bool venta = tipo == Cliente;
    // The currency is checked for both kinds of header, before any query is made.
    if (ctx.int64(QStringLiteral("pIDMoneda")) <= 0) return -109;

    qint64 idCuentaCliente = 0, idRFC = importada ? 0 : ctx.int64(QStringLiteral("pIDRFC"));
    // The imported procedure has no parameter for the customer's account or RFC id, so both are
    // taken from the customer's row. The account feeds the ledger line and the RFC id goes into
    // both the header and that line. A customer not found leaves both at zero.
    if (importada) {
        idRFC = 0;
        db::Query q(ctx.conn, QStringLiteral("SELECT idcuentacontable, idrfc, rfc FROM clientes WHERE idcliente = :c"));
        q.bind(QStringLiteral("c"), ctx.value(QStringLiteral("pIDCliente")));
        q.open();
        if (!q.eof()) {
            idCuentaCliente = q.field(QStringLiteral("idcuentacontable")).asInt64();
            idRFC = q.field(QStringLiteral("idrfc")).asInt64();
            // An RFC id alone is not enough: if the customer's RFC text is blank the id is
            // dropped, and a sale then ends with -22 below.
            if (q.field(QStringLiteral("rfc")).asString().trimmed().isEmpty()) idRFC = 0;
        }
        q.close();
        // These two checks bind sales alone; a document of the other type goes on even with both
        // values at zero. The account is checked first, so a customer lacking both is reported as
        // -21.
        if (venta && idCuentaCliente <= 0) return -21;
        if (venta && idRFC <= 0) return -22;
        // The ledger line is posted under the caller's movement number, so a call that asks for
        // posting without one is turned away here, before the invoice is written.
        if (ctx.boolean(QStringLiteral("pRegContabilidad")) && ctx.int64(QStringLiteral("pNumMovimiento")) <= 0)
            return -23;
    }

    const QString serie = param(ctx, "pSerie").toString();
    qint64 numero = ctx.int64(QStringLiteral("pNumFactura"));
    // A number given and already held is refused.  On SQLite the count runs
    // before anything is written; on PostgreSQL it goes with the writes in
    // their one wait (escribeMaestroEnUnaEspera).  The table's unique key
    // still guards a number another user stores meanwhile (that insert is
    // refused, -131).  A caller that has just counted them in this unit
    // (pNumeroRevisado, a customer invoice's number) is not asked again.
    const bool revisado = venta && numero > 0 && ctx.procedure().param(QStringLiteral("pNumeroRevisado")) &&
                          ctx.boolean(QStringLiteral("pNumeroRevisado"));
    // PostgreSQL takes the route where the duplicate count, the header and the opening register
    // row travel together, saving round trips. Any other engine runs them step by step below.
    const bool unaEspera = ctx.conn.engine() == db::Engine::PostgreSQL;
    // The refusal depends on the document: -128 for a customer invoice and -129 for a supplier's.
    // On PostgreSQL this test is skipped here, and the same question is passed to the write as the
    // `!revisado` argument.
    if (!unaEspera && !revisado && duplicados(ctx, venta, numero) > 0) return venta ? -128 : -129;
    // Only customer documents are numbered here. A supplier's document given without a number
    // keeps the value it came with.
    if (numero <= 0 && venta) {
        // The parameter is looked up before it is read because the imported procedure does not
        // declare it. That header therefore counts from 1 in a new series.
        const qint64 primero =
            ctx.procedure().param(QStringLiteral("pFolioInicial")) ? ctx.int64(QStringLiteral("pFolioInicial")) : 0;
        // The four values define the sequence, so electronic and paper invoices of one series are
        // numbered apart. The last argument is the lowest start: a pFolioInicial of 500 is passed
        // as 500, while 0 or a negative one becomes 1.
        numero =
            ctx.nextNumber(QStringLiteral("facturas"), QStringLiteral("numfactura"),
                           {{QStringLiteral("idempresa"), ctx.value(QStringLiteral("pIDEmpresa"))},
                            {QStringLiteral("tipofactura"), db::Numbering::Fixed("Cliente")},
                            {QStringLiteral("eselectronica"), ctx.boolean(QStringLiteral("pEsElectronica")) ? 1 : 0},
                            {QStringLiteral("serie"), serie}},
                           std::max<qint64>(primero, 1));
    }
    // Built after the number is settled, since `numfactura` and `numfaccomp` are fixed inside it.
    const Fila fila = filaMaestro(ctx, importada, numero, idRFC);
    const QString folio = serie.trimmed() + QString::number(numero);
    if (unaEspera) {
        // The register row goes with a null invoice id because the header has not been inserted
        // yet when the row is prepared. A negative `codigo` is already the answer for the caller
        // and is returned as it stands.
        const facturas::EscrituraMaestro e = facturas::escribeMaestroEnUnaEspera(
            ctx, venta, numero, fila, filaRegistroAlta(ctx, QVariant(), importada), !revisado);
        if (e.codigo < 0) return e.codigo;
        // Posting comes after the header is written because the ledger line carries the invoice's
        // id. A failed posting answers -131, the same code as a refused header on the other route.
        if (importada && ctx.boolean(QStringLiteral("pRegContabilidad")) &&
            posteaMaestro(ctx, e.idFactura, idCuentaCliente, idRFC, folio) <= 0)
            return -131;
        numeroGuardado(ctx, e.idFactura, numero);
        return int(e.idFactura);
    }
    // On this route the header is inserted first on its own, since the register row and the link
    // that follow both need its id.
    const qint64 id = insertaFila(ctx, QStringLiteral("facturas"), QStringLiteral("idfactura"), fila);
    if (id <= 0) return -131;

    // The opening row of the register (what is owed from the start), and the
    // header linked to it: the invoice's only register row yet.
    qint64 reg = 0;
    // Declared outside the `try` so that the handler can still ask whether the register row was
    // answered, which is how it tells the first statement's failure from the second's.
    db::Answer nuevo;
    try {
        const Fila registro = filaRegistroAlta(ctx, id, importada);
        db::Pipeline envio(ctx.conn);
        // The values are bound by position, so the statement's columns must come from this same
        // `registro`. The text given for the invoice id is the marker `:v0`, matching idfactura as
        // the first column of that row.
        db::Query alta(ctx.conn, facturas::textoRegistroAlta(registro, QStringLiteral(":v0")));
        for (std::size_t i = 0; i < registro.size(); ++i) alta.bindAt(int(i), registro[i].second);
        nuevo = db::queueAnswer(alta);
        // This update is queued before the register row's id has come back, so it finds the id by
        // itself as the highest one of this invoice. That is the row just inserted, as the invoice
        // was created a moment ago in this same call.
        db::Query enlace(ctx.conn, QStringLiteral("UPDATE facturas SET idfacturaregistro = (SELECT "
                                                  "MAX(r.idfacturaregistro) FROM \"facturas registro\" r WHERE "
                                                  "r.idfactura = :f) WHERE idfactura = :f"));
        enlace.bind(QStringLiteral("f"), id);
        db::queue(enlace);
        // Nothing can be read from `nuevo` until the queue is finished; the id is taken from the
        // answer after this point.
        envio.finish();
        reg = nuevo.answered() && nuevo.rows().rowCount() > 0
                  ? nuevo.field(QStringLiteral("idfacturaregistro")).asInt64()
                  : 0;
    } catch (const db::DbError &) {
        // A register row refused answers -132 (no savepoint of its own: the
        // refusal rolls the call back); the link refused after it ends the
        // call with its error, as a write of the call does.
        if (nuevo.answered() && nuevo.rows().rowCount() > 0) throw;
        reg = 0;
    }
    if (reg <= 0) return -132;

    // Same posting step as on the PostgreSQL route, run once the invoice and its register row
    // exist. The result is compared with zero, so a refused posting refuses the whole invoice.
    if (importada && ctx.boolean(QStringLiteral("pRegContabilidad")) &&
        posteaMaestro(ctx, id, idCuentaCliente, idRFC, folio) <= 0)
        return -131;
    numeroGuardado(ctx, id, numero);
    return int(id);
}

// The columns of a register row, each from its parameter.
const Col columnasRegistro[] = {
    {"idfactura", "pIDFactura"},
    {"fecharegistro", "pFechaRegistro"},
    {"estadoregistro", "pEstadoRegistro"},
    {"tiporegistro", "pTipoRegistro"},
    {"formapago", "pFormaPago"},
    {"cantidadpagada", "pCantidadPagada"},
    {"saldoapagar", "pSaldoaPagar"},
    {"saldoanterior", "pSaldoAnterior"},
    {"saldonuevo", "pSaldoNuevo"},
    {"idcheque", "pIDCheque"},
    {"idfichadeposito", "pIDFichaDeposito"},
    {"idnota", "pIDNota"},
    {"idanticipo", "pIDAnticipo"},
    {"usuario", "pUsuario"},
    {"interesesmor", "pInteresesMor"},
    {"ivainteresesmor", "pIVAInteresesMor"},
    {"ajustes", "pAjustes"},
    {"iddocumento", "pIDDocumento"},
    {"idcaja", "pIDCaja"},
    {"documento", "pDocumento"},
};

// The register row written only while the invoice owes at least what is
// paid, the invoice's row taken by the same statement: two payments of one
// invoice saved at once wait for each other, and the later one is checked
// against what the earlier left.  Checked without the row taken, both would
// see the balance before either and pay the invoice twice.  SQLite holds
// its one writer for the whole transaction.
const QString &textoRegistroConSaldo(db::Engine engine) {
    // Builds the conditional insert for one engine. The INSERT takes its row from a SELECT on the
    // invoice, so when the conditions fail the statement succeeds but writes and returns no row.
    // With 500.00 owed, a payment of 500.00 goes in, one of 600.00 does not, and an invoice with
    // nothing owed takes no movement, not even one of zero.
    const auto texto = [](bool toma) {
        QStringList cols, marcas;
        int i = 0;
        // Markers are numbered in table order, `:v0` for idfactura up to `:v19` for documento.
        // filaRegistroFactura walks the same table, and that is what makes binding by index
        // correct.
        for (const Col &c : columnasRegistro) {
            cols << QString::fromLatin1(c.columna);
            marcas << QStringLiteral(":v%1").arg(i++);
        }
        // An invoice whose cancellation is under way at the SAT (its
        // cancellation date set while it is in force) takes no movement: the
        // SAT may cancel it at any moment.  On PostgreSQL the row is locked
        // and the condition read again on its last version, so a payment and
        // a cancellation of the same invoice never both go through.
        return QStringLiteral("INSERT INTO \"facturas registro\" (%1) SELECT %2 FROM facturas WHERE idfactura = "
                              ":factura AND saldoapagar > 0 AND saldoapagar >= :pago AND NOT (estadofactura = "
                              "'Activo' AND fechacancelacion IS NOT NULL)%3 RETURNING idfacturaregistro")
            .arg(cols.join(u','), marcas.join(u','), toma ? QStringLiteral(" FOR UPDATE") : QString());
    };
    // Both texts are made on first use and kept, as they depend on the engine alone. SQLite has no
    // FOR UPDATE clause, so its text goes without it.
    static const QString pg = texto(true), lite = texto(false);
    return engine == db::Engine::PostgreSQL ? pg : lite;
}

// One movement of an invoice's balance.  The invoice's own balance and state
// follow from its register, to the cent.
int altaFacturaRegistro(db::ProcContext &ctx) {
    // Returns the new row's id, a negative code when the invoice does not admit the movement, or 0
    // when the database refuses or the invoice does not exist. The balance check is inside the
    // insert itself, so the reason for a refusal is looked up afterwards, only when no row was
    // written.
    const QVariant idFactura = ctx.value(QStringLiteral("pIDFactura"));
    // The row, its balance check and the invoice's balance worked out again
    // in one wait.
    const QString columnaId = QStringLiteral("idfacturaregistro");
    const conta::Fila fila = facturas::filaRegistroFactura(ctx);
    db::Answer escrita;
    try {
        db::Pipeline envio(ctx.conn);
        db::Query ins(ctx.conn, textoRegistroConSaldo(ctx.conn.engine()));
        // The values of the row are bound by position and must come first in the statement; the
        // invoice and the payment used in the condition are bound by name after them.
        for (std::size_t i = 0; i < fila.size(); ++i) ins.bindAt(int(i), fila[i].second);
        ins.bind(QStringLiteral("factura"), idFactura);
        ins.bind(QStringLiteral("pago"), ctx.currency(QStringLiteral("pCantidadPagada")));
        escrita = db::queueAnswer(ins);
        // Queued without knowing whether the insert wrote a row, since its answer arrives with
        // `finish`. The order counts: the balance must be worked out after the new movement is in
        // the register.
        db::Query saldo(ctx.conn, facturas::textoRecalculaSaldoFactura());
        saldo.bind(QStringLiteral("f"), idFactura);
        db::queue(saldo);
        envio.finish();
    } catch (const db::DbError &) {
        // A database error, whether from the row or from the balance, answers 0, without one of
        // the specific codes.
        return 0;
    }
    // An insert that ran but found its conditions unmet is answered with no rows, so the row count
    // is tested before the id is read.
    const qint64 id = escrita.answered() && escrita.rows().rowCount() > 0 ? escrita.field(columnaId).asInt64() : 0;
    if (id > 0) return int(id);
    // Nothing written: why, from the invoice's balance (the refusal rolls
    // back the balance worked out above).
    db::Query q(ctx.conn, QStringLiteral("SELECT saldoapagar, CASE WHEN estadofactura = 'Activo' AND "
                                         "fechacancelacion IS NOT NULL THEN 1 ELSE 0 END AS cancelando FROM facturas "
                                         "WHERE idfactura = :f"));
    q.bind(QStringLiteral("f"), idFactura);
    q.open();
    if (q.eof()) return 0;
    const Currency saldoActual = q.field(QStringLiteral("saldoapagar")).asCurrency();
    const bool cancelando = q.field(QStringLiteral("cancelando")).asInteger() == 1;
    q.close();
    // Tested before the balance, because an invoice being cancelled can still owe money and would
    // otherwise be reported as an overpayment.
    if (cancelando) return -134;
    // With nothing owed the answer is -132. With 300.00 owed and 500.00 paid it is -131, the
    // payment being larger than the balance. These codes belong to this procedure; altaMaestro
    // uses the same numbers for other refusals.
    return saldoActual.raw() <= 0 ? -132 : -131;
}

// The stamp's row, and the invoice's UUID (where every lookup reads it) set
// in the same wait: -1 the row refused, -2 the UUID.
int altaFacturaTimbrado(db::ProcContext &ctx) {
    // Without an invoice id there is nothing to attach the stamp to, and 0 is returned before any
    // write.
    if (ctx.int64(QStringLiteral("pIDFactura")) <= 0) return 0;
    const QString columnaId = QStringLiteral("idfacturatimbrado"), uuid = ctx.text(QStringLiteral("pUUID")).trimmed();
    // The row comes from the builder shared in `facturas`, told which parameter and column hold
    // the owner's id. The stamp takes the UUID as param gives it, while the invoice below gets the
    // trimmed text.
    const Fila fila = facturas::filaTimbrado(ctx, "pIDFactura", "idfactura", param(ctx, "pUUID"));
    db::Answer nueva;
    try {
        db::Pipeline envio(ctx.conn);
        db::Query alta(ctx.conn, conta::textoInsercion(QStringLiteral("facturas timbrado"), fila, columnaId));
        for (std::size_t i = 0; i < fila.size(); ++i) alta.bindAt(int(i), fila[i].second);
        nueva = db::queueAnswer(alta);
        db::Query marca(ctx.conn, QStringLiteral("UPDATE facturas SET uuid = :u WHERE idfactura = :f"));
        marca.bind(QStringLiteral("u"), uuid).bind(QStringLiteral("f"), ctx.value(QStringLiteral("pIDFactura")));
        // An empty UUID leaves the invoice's own UUID as it was: the update is prepared but never
        // queued, and the stamp's row goes alone.
        if (!uuid.isEmpty()) db::queue(marca);
        envio.finish();
    } catch (const db::DbError &) {
        // The insert was queued first. If its row came back before the error, the failure belongs
        // to the UUID update (-2); if not, the stamp itself was refused (-1).
        return nueva.answered() && nueva.rows().rowCount() > 0 ? -2 : -1;
    }
    const qint64 id = nueva.answered() && nueva.rows().rowCount() > 0 ? nueva.field(columnaId).asInt64() : 0;
    return id > 0 ? int(id) : -1;
}

// The UUID of a stamped invoice; a UUID already on another customer document
// of the company is refused by the table's key.
int actualizarFac(db::ProcContext &ctx) {
    const QVariant id = ctx.value(QStringLiteral("pIDFactura"));
    // A missing id and an id that matches no invoice give the same -101. The existence check is
    // needed because an update that matches no row is not an error and would pass for success.
    if (ctx.int64(QStringLiteral("pIDFactura")) <= 0 ||
        valor(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM facturas WHERE idfactura = :f"), {{"f", id}}, 0)
                .toLongLong() == 0)
        return -101;
    // `attempt` turns a refused write into false, so a UUID that breaks the unique key comes back
    // as -102 instead of an exception.
    const bool ok = ctx.attempt([&] {
        ejecuta(ctx.conn, QStringLiteral("UPDATE facturas SET uuid = :u WHERE idfactura = :f"),
                {{"u", ctx.text(QStringLiteral("pUUID")).trimmed()}, {"f", id}});
    });
    return ok ? 1 : -102;
}

// Links an invoice to another one it is related to. The invoice's id is checked first (-128), then
// the related one's (-129); a refused insert gives -130. The type of relation is stored as it
// comes, with no check here.
int altaFacturaCFDIRel(db::ProcContext &ctx) {
    if (ctx.int64(QStringLiteral("pIDFactura")) <= 0) return -128;
    if (ctx.int64(QStringLiteral("pIDFacturaRel")) <= 0) return -129;
    const qint64 id = insertaFila(ctx, QStringLiteral("facturas cfdi relacionados"), QStringLiteral("idfacturacfdirel"),
                                  {{QStringLiteral("idfactura"), param(ctx, "pIDFactura")},
                                   {QStringLiteral("idfacturarel"), param(ctx, "pIDFacturaRel")},
                                   {QStringLiteral("idcattiporelacion"), param(ctx, "pIDCatTipoRelacion")},
                                   {QStringLiteral("usuario"), param(ctx, "pUsuario")}});
    return id > 0 ? int(id) : -130;
}

// Changes one aspect of an invoice: "idcliente" moves it to another customer
// with that customer's snapshot; "importes" rewrites its amounts (and the
// balance still owed); "fecha" its date.  Any other aspect is refused.
int modFacturasClientes(db::ProcContext &ctx) {
    // The invoice must exist before the aspect is even looked at. A missing invoice, an unknown
    // aspect and a refused write share the code -149, so the caller cannot tell them apart by the
    // result.
    const QVariant id = ctx.value(QStringLiteral("pIDFactura"));
    if (valor(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM facturas WHERE idfactura = :f"), {{"f", id}}, 0)
            .toLongLong() == 0)
        return -149;
    // Trimmed and lowered, so " IDCliente " is accepted as "idcliente".
    const QString cambio = ctx.text(QStringLiteral("pCambio")).trimmed().toLower();
    // Starts as false and is set just inside a recognised branch, which is how an unknown aspect
    // ends in the refusal at the bottom.
    bool ok = false;
    if (cambio == QLatin1String("idcliente")) {
        ok = ctx.attempt([&] {
            // Each column is read from the customer's row by its own subquery, and COALESCE covers
            // both a null column and a customer that is not found: texts become empty, while the
            // customer's number, the postal code and the RFC id become 0. A column added to the
            // customer's snapshot elsewhere needs a line here too, or a moved invoice would keep
            // the former customer's value.
            ejecuta(ctx.conn, QStringLiteral(R"(UPDATE facturas SET idcliente = :c,
    numcliente = COALESCE((SELECT numcliente FROM clientes WHERE idcliente = :c), 0),
    nomcliente = COALESCE((SELECT nomcliente FROM clientes WHERE idcliente = :c), ''),
    rfccliente = COALESCE((SELECT rfc FROM clientes WHERE idcliente = :c), ''),
    domiciliocliente = COALESCE((SELECT domicilio FROM clientes WHERE idcliente = :c), ''),
    coloniacliente = COALESCE((SELECT colonia FROM clientes WHERE idcliente = :c), ''),
    delegacioncte = COALESCE((SELECT delegacion FROM clientes WHERE idcliente = :c), ''),
    cpcliente = COALESCE((SELECT codigopostal FROM clientes WHERE idcliente = :c), 0),
    localidadcliente = COALESCE((SELECT localidad FROM clientes WHERE idcliente = :c), ''),
    estadocliente = COALESCE((SELECT estado FROM clientes WHERE idcliente = :c), ''),
    idrfc = COALESCE((SELECT idrfc FROM clientes WHERE idcliente = :c), 0)
WHERE idfactura = :f)"),
                    {{"c", ctx.value(QStringLiteral("pIDCliente"))}, {"f", id}});
        });
    } else if (cambio == QLatin1String("importes")) {
        ok = ctx.attempt([&] {
            // The amounts and the balance share one attempt, so a failure in either makes the
            // change fail.
            ejecuta(ctx.conn,
                    QStringLiteral("UPDATE facturas SET subtotal = :s, iva = :i, totalpagar = :t, totalpagarletra = :l "
                                   "WHERE idfactura = :f"),
                    {{"s", ctx.value(QStringLiteral("pSubtotal"))},
                     {"i", ctx.value(QStringLiteral("pIVA"))},
                     {"t", ctx.value(QStringLiteral("pTotalPagar"))},
                     {"l", param(ctx, "pTotalPagarLetra")},
                     {"f", id}});
            // Must follow the update: the balance is worked out from the stored invoice, and run
            // earlier it would still see the previous total.
            facturas::recalculaSaldoFactura(ctx.conn, id);
        });
    } else if (cambio == QLatin1String("fecha")) {
        ok = ctx.attempt([&] {
            // Writes the invoice date alone; the due date stored with the header stays as it was.
            ejecuta(ctx.conn, QStringLiteral("UPDATE facturas SET fechafactura = :d WHERE idfactura = :f"),
                    {{"d", ctx.value(QStringLiteral("pFecha"))}, {"f", id}});
        });
    }
    return ok ? 1 : -149;
}

// Sets the UUID and the SAT cancellation mark of an invoice in one statement. The UUID is
// rewritten with whatever the call brings, so a caller that means just to change the mark has to
// send the current UUID too. An absent or unknown invoice answers -14 and a refused update -15.
int altaCancelaSATUUID(db::ProcContext &ctx) {
    const QVariant id = ctx.value(QStringLiteral("pIDFactura"));
    if (ctx.int64(QStringLiteral("pIDFactura")) <= 0 ||
        valor(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM facturas WHERE idfactura = :f"), {{"f", id}}, 0)
                .toLongLong() == 0)
        return -14;
    const bool ok = ctx.attempt([&] {
        ejecuta(ctx.conn, QStringLiteral("UPDATE facturas SET uuid = :u, cancelacionsat = :c WHERE idfactura = :f"),
                {{"u", ctx.text(QStringLiteral("pUUID")).trimmed()},
                 {"c", ctx.boolean(QStringLiteral("pCancelaSAT")) ? 1 : 0},
                 {"f", id}});
    });
    return ok ? 1 : -15;
}

// Stores the SAT's answer to a cancellation query on its own row, and marks the invoice when the
// answer says it is cancelled. The invoice is checked first, with a code for each reason: -699 not
// found, -700 not a customer document, -701 not an income voucher.
int modFacturaCancelacionSAT(db::ProcContext &ctx) {
    const QVariant id = ctx.value(QStringLiteral("pIDFactura"));
    if (ctx.int64(QStringLiteral("pIDFactura")) <= 0) return -699;
    db::Query q(ctx.conn, QStringLiteral("SELECT tipofactura, tipocomprobante FROM facturas WHERE idfactura = :f"));
    q.bind(QStringLiteral("f"), id);
    q.open();
    if (q.eof()) return -699;
    if (q.field(QStringLiteral("tipofactura")).asString().trimmed() != Cliente) return -700;
    // Compared without regard to case or surrounding blanks, so "Ingreso" and "ingreso" both pass,
    // while any other voucher type is refused.
    if (q.field(QStringLiteral("tipocomprobante"))
            .asString()
            .trimmed()
            .compare(QLatin1String("ingreso"), Qt::CaseInsensitive) != 0)
        return -701;
    q.close();
    // Kept outside the lambda so the count of changed rows survives it and can decide the result.
    int cambiadas = 0;
    const bool ok = ctx.attempt([&] {
        // The row must match both its own id and the invoice's. A cancellation id that belongs to
        // another invoice therefore changes nothing, and the call answers -702.
        cambiadas = ejecuta(ctx.conn, QStringLiteral(R"(UPDATE "facturas cancelacion" SET consultado = 1,
    fechaconsulta = CURRENT_TIMESTAMP, http_code = :h, estado = :e, escancelable = :c, estatuscancelacion = :s,
    usuario = :u
WHERE idfacturacancelacion = :r AND idfactura = :f)"),
                            {{"h", param(ctx, "http_code")},
                             {"e", param(ctx, "estado")},
                             {"c", param(ctx, "esCancelable")},
                             {"s", param(ctx, "estatusCancelacion")},
                             {"u", param(ctx, "pUsuario")},
                             {"r", ctx.value(QStringLiteral("pIDFacturaCancelacion"))},
                             {"f", id}});
        // A document the SAT reports cancelled is marked so on the invoice.
        if (ctx.text(QStringLiteral("estado")).trimmed().compare(QLatin1String("Cancelado"), Qt::CaseInsensitive) == 0)
            ejecuta(ctx.conn, QStringLiteral("UPDATE facturas SET cancelacionsat = 1 WHERE idfactura = :f"),
                    {{"f", id}});
    });
    // An update that ran without error but touched no row is also a failure, hence the two
    // conditions.
    return ok && cambiadas > 0 ? 1 : -702;
}

// Ties an invoice to a delivery note. The parameters are stored without checks of their own, so a
// bad id is caught, if at all, by the table, and a refused insert answers -213.
int altaFacturaRemision(db::ProcContext &ctx) {
    const qint64 id = insertaFila(ctx, QStringLiteral("facturas remision"), QStringLiteral("idfacturaremision"),
                                  {{QStringLiteral("idfactura"), param(ctx, "pIDFactura")},
                                   {QStringLiteral("idremision"), param(ctx, "pIDRemision")},
                                   {QStringLiteral("agregafacarem"), param(ctx, "pAgregaFacARem")},
                                   {QStringLiteral("usuario"), param(ctx, "pUsuario")}});
    return id > 0 ? int(id) : -213;
}

// The customer's purchase-order data: one row per invoice, rewritten when
// given again.  The old row's removal and the new row go together (one wait
// on PostgreSQL); a refusal of either refuses the call.
int altaFacturaCompra(db::ProcContext &ctx) {
    // The delete below works by invoice, so a call without one stops here with 0.
    if (ctx.int64(QStringLiteral("pIDFactura")) <= 0) return 0;
    const conta::Fila fila = facturas::filaFacturaCompra(ctx);
    const QString id = QStringLiteral("idfacturacompra");
    qint64 nuevo = 0;
    const bool ok = ctx.attempt([&] {
        db::Pipeline envio(ctx.conn);
        db::Query borra(ctx.conn, QStringLiteral("DELETE FROM \"facturas compras\" WHERE idfactura = :f"));
        borra.bind(QStringLiteral("f"), ctx.value(QStringLiteral("pIDFactura")));
        // Queued ahead of the insert, so the invoice's earlier row is gone before the new one
        // arrives and there is never more than one to find.
        db::queue(borra);
        db::Query alta(ctx.conn, conta::textoInsercion(QStringLiteral("facturas compras"), fila, id));
        // Binding goes by position, which holds because the statement's text was made from this
        // same `fila`.
        for (std::size_t i = 0; i < fila.size(); ++i) alta.bindAt(int(i), fila[i].second);
        const db::Answer respuesta = db::queueAnswer(alta);
        envio.finish();
        // Read after `finish`, when the answer is complete, into a variable declared outside the
        // lambda. It stays 0 if the attempt fails, which the final test also covers.
        nuevo = respuesta.field(id).asInt64();
    });
    return ok && nuevo > 0 ? int(nuevo) : 0;
}

using P = std::vector<db::ProcParam>;

// Declares the parameters of the general header: first the parties with their full snapshot, then
// the document. filaMaestro looks them up by name, and a snapshot name missing here would raise
// when the row is built, whereas a missing name from columnasMaestro would silently drop its
// column.
P parametrosMaestro() {
    P p = {{"pIDEmpresa", K::Integer},       {"pRazonSocial", K::Text},      {"pRFCEmpresa", K::Text},
           {"pDomEmpresa", K::Text},         {"pNumExtEmpresa", K::Text},    {"pNumIntEmpresa", K::Text},
           {"pDelEmpresa", K::Text},         {"pColEmpresa", K::Text},       {"pCPEmpresa", K::Integer},
           {"pLocalidadEmpresa", K::Text},   {"pEstadoEmpresa", K::Text},    {"pIDSucursal", K::Integer},
           {"pNumSucursal", K::Int64},       {"pNomSucursal", K::Text},      {"pDomicilioSuc", K::Text},
           {"pColoniaSuc", K::Text},         {"pCPSucursal", K::Integer},    {"pLocalidadSuc", K::Text},
           {"pEstadoSuc", K::Text},          {"pIDCliente", K::Integer},     {"pNumCliente", K::Int64},
           {"pNomCliente", K::Text},         {"pRFCCliente", K::Text},       {"pDomicilioCliente", K::Text},
           {"pColoniaCliente", K::Text},     {"pDelCliente", K::Text},       {"pCPCliente", K::Int64},
           {"pLocalidadCliente", K::Text},   {"pEstadoCliente", K::Text},    {"pIDProveedor", K::Integer},
           {"pNumProveedor", K::Int64},      {"pNomProveedor", K::Text},     {"pRFCProveedor", K::Text},
           {"pDomicilioProveedor", K::Text}, {"pColoniaProveedor", K::Text}, {"pCPProveedor", K::Integer},
           {"pLocalidadProveedor", K::Text}, {"pEstadoProveedor", K::Text},  {"pIDVendedor", K::Integer},
           {"pNumVendedor", K::Int64},       {"pNomVendedor", K::Text}};
    // Amounts, percentages and days of credit are declared as Currency, and for that reason
    // filaMaestro has to scale the days down. The exchange rate has a kind of its own, Rate.
    const P documento = {{"pTipoPago", K::Text},
                         {"pTipoFactura", K::Text},
                         {"pPrefijo", K::Text},
                         {"pNumFactura", K::Int64},
                         {"pIDMoneda", K::Integer},
                         {"pFechaFactura", K::DateTime},
                         {"pDiasCondPago", K::Currency},
                         {"pDiasCondEntrega", K::Currency},
                         {"pDiasProntoPago", K::Currency},
                         {"pDescprontoPago", K::Currency},
                         {"pPorcIVA", K::Currency},
                         {"pTieneRetenciones", K::Boolean},
                         {"pPorcRetIVA", K::Currency},
                         {"pPorcRetISR", K::Currency},
                         {"pImporte", K::Currency},
                         {"pImporteDescto", K::Currency},
                         {"pSubtotal", K::Currency},
                         {"pIVA", K::Currency},
                         {"pSubtotalAntRet", K::Currency},
                         {"pRetIVA", K::Currency},
                         {"pRetISR", K::Currency},
                         {"pTotalPagar", K::Currency},
                         {"pFormaPago", K::Text},
                         {"pEstadoRegistro", K::Text},
                         {"pTotalPagarLetra", K::Text},
                         {"pIDMonedaPago", K::Integer},
                         {"pTipoCambio", K::Rate},
                         {"pFluctuacion", K::Currency},
                         {"pClasificacionFac", K::Text},
                         {"pCantidadPagada", K::Currency},
                         {"pAjusteCantidad", K::Currency},
                         {"pMermas", K::Currency},
                         {"pFletes", K::Currency},
                         {"pIEPS", K::Currency},
                         {"pIDFacturaOriginal", K::Integer},
                         {"pIDTipoFac", K::Integer},
                         {"pIDRFC", K::Integer},
                         {"pIDCuentaContable", K::Integer},
                         {"pVersion", K::Text},
                         {"pSerie", K::Text},
                         {"pEjAprobacion", K::Integer},
                         {"pNumAprobacion", K::Integer},
                         {"pNumCertificado", K::Text},
                         {"pTipoComprobante", K::Text},
                         {"pSello", K::Text},
                         {"pCertificado", K::Text},
                         {"pCadenaOriginal", K::Text},
                         {"pEsElectronica", K::Boolean},
                         {"pFormaPagoFac", K::Text},
                         {"pCondPago", K::Text},
                         {"pMotivoDescto", K::Text},
                         {"pMetodoPago", K::Text},
                         {"pNumctaPago", K::Text},
                         {"pLugarExp", K::Text},
                         {"pUUID", K::Text},
                         {"pObservaciones", K::Text},
                         {"pIDSucursalComp", K::Integer},
                         {"pTipoAddenda", K::Text},
                         {"pFolio", K::Text},
                         {"pUsuario", K::Text}};
    p.insert(p.end(), documento.begin(), documento.end());
    return p;
}

// Shared by both headers. filaMaestro reads pNumRegIDTrib and pFechaVenc in either case, so these
// two have to stay declared for the general and the imported procedure alike.
const P parametrosCFDI = {
    {"pIDCatRegimen", K::Integer},    {"pIDCatUsoCFDI", K::Integer}, {"pIDCatFormaPago", K::Integer},
    {"pIDCatMetodoPago", K::Integer}, {"pConfirmacion", K::Text},    {"pResidenciaFiscal", K::Text},
    {"pNumRegIDTrib", K::Int64},      {"pTieneCFDIRel", K::Boolean}, {"pIDCatTipoRelacion", K::Integer},
    {"pTotImpLocal", K::Currency},    {"pFechaVenc", K::DateTime},   {"pReferencia", K::Text}};

// The imported header's parameters. Compared with the general list it brings party ids without
// their snapshot, names the date pFecha, and adds pNumMovimiento and pRegContabilidad for the
// ledger line. It has no pIDRFC, pIDCuentaContable or pFolio, which is why altaMaestro reads the
// customer's row.
P parametrosMaestroConta() {
    P p = {{"pIDEmpresa", K::Integer},
           {"pIDSucursal", K::Integer},
           {"pIDCliente", K::Integer},
           {"pIDProveedor", K::Integer},
           {"pIDVendedor", K::Integer},
           {"pTipoPago", K::Text},
           {"pTipoFactura", K::Text},
           {"pPrefijo", K::Text},
           {"pNumFactura", K::Int64},
           {"pIDMoneda", K::Integer},
           {"pFecha", K::DateTime},
           {"pDiasCondPago", K::Currency},
           {"pDiasCondEntrega", K::Currency},
           {"pDiasProntoPago", K::Currency},
           {"pDescprontoPago", K::Currency},
           {"pPorcIVA", K::Currency},
           {"pTieneRetenciones", K::Boolean},
           {"pPorcRetIVA", K::Currency},
           {"pPorcRetISR", K::Currency},
           {"pImporte", K::Currency},
           {"pImporteDescto", K::Currency},
           {"pSubtotal", K::Currency},
           {"pIVA", K::Currency},
           {"pSubtotalAntRet", K::Currency},
           {"pRetIVA", K::Currency},
           {"pRetISR", K::Currency},
           {"pTotalPagar", K::Currency},
           {"pFormaPago", K::Text},
           {"pEstadoRegistro", K::Text},
           {"pTotalPagarLetra", K::Text},
           {"pIDMonedaPago", K::Integer},
           {"pTipoCambio", K::Rate},
           {"pFluctuacion", K::Currency},
           {"pClasificacionFac", K::Text},
           {"pCantidadPagada", K::Currency},
           {"pAjusteCantidad", K::Currency},
           {"pMermas", K::Currency},
           {"pFletes", K::Currency},
           {"pIEPS", K::Currency},
           {"pIDFacturaOriginal", K::Integer},
           {"pIDTipoFac", K::Integer},
           {"pNumMovimiento", K::Integer},
           {"pVersion", K::Text},
           {"pSerie", K::Text},
           {"pEjAprobacion", K::Integer},
           {"pNumAprobacion", K::Integer},
           {"pNumCertificado", K::Text},
           {"pTipoComprobante", K::Text},
           {"pSello", K::Text},
           {"pCertificado", K::Text},
           {"pCadenaOriginal", K::Text},
           {"pEsElectronica", K::Boolean},
           {"pRegContabilidad", K::Boolean},
           {"pFormaPagoFac", K::Text},
           {"pCondPago", K::Text},
           {"pMotivoDescto", K::Text},
           {"pMetodoPago", K::Text},
           {"pNumctaPago", K::Text},
           {"pLugarExp", K::Text},
           {"pUUID", K::Text},
           {"pObservaciones", K::Text},
           {"pIDSucursalComp", K::Integer},
           {"pTipoAddenda", K::Text},
           {"pUsuario", K::Text}};
    p.insert(p.end(), parametrosCFDI.begin(), parametrosCFDI.end());
    return p;
}

}  // namespace

namespace facturas {

// Gives other procedures the general header's row, outside the anonymous namespace. The RFC
// argument is 0 because this form takes pIDRFC from the call; the running procedure must therefore
// declare the general header's parameters.
Fila filaMaestroFactura(db::ProcContext &ctx, qint64 numero) {
    return filaMaestro(ctx, false, numero, 0);
}

// The matching opening register row, with the date taken from pFechaFactura. Pass a null id when
// the header has not been stored yet.
Fila filaRegistroAltaFactura(db::ProcContext &ctx, const QVariant &idFactura) {
    return filaRegistroAlta(ctx, idFactura, false);
}

// One value per entry of columnasRegistro, in that order. altaFacturaRegistro binds the result by
// index to the markers of textoRegistroConSaldo, so neither side can be reordered alone.
Fila filaRegistroFactura(db::ProcContext &ctx) {
    Fila fila;
    for (const Col &c : columnasRegistro) fila.emplace_back(QString::fromLatin1(c.columna), param(ctx, c.parametro));
    return fila;
}

// Makes the plain insert of a register row, without the balance condition that
// textoRegistroConSaldo adds. The values are left null because just the column names shape the
// text; `conId` says whether the id column is passed on to be returned.
QString textoRegistroFactura(bool conId) {
    Fila fila;
    for (const Col &c : columnasRegistro) fila.emplace_back(QString::fromLatin1(c.columna), QVariant());
    return conta::textoInsercion(QStringLiteral("facturas registro"), fila,
                                 conId ? QStringLiteral("idfacturaregistro") : QString());
}

}  // namespace facturas

// Makes the procedures callable by name, each with its declared parameters and the function that
// runs it. What is declared here decides what the functions may read: several of them test whether
// a parameter exists before using it.
void registraFacturas() {
    auto &r = db::ProcedureRegistry::instance();
    P maestro = parametrosMaestro();
    maestro.insert(maestro.end(), parametrosCFDI.begin(), parametrosCFDI.end());
    // From here on the additions belong to the general header alone. The imported one does not
    // declare them, so its rows leave out the matching columns and its number is always counted
    // for duplicates.
    maestro.push_back({"pIDPrefactura", K::Integer});
    maestro.push_back({"pIDCatExportacion", K::Integer});
    maestro.push_back({"pFolioInicial", K::Int64});
    // The CFDI data chosen for this invoice: a global invoice's period, the
    // receiver's regime key and whether its CFDI 3.3 carries the retail complement.
    maestro.push_back({"pCvePeriodicidadGlobal", K::Text});
    maestro.push_back({"pCveMesesGlobal", K::Text});
    maestro.push_back({"pAnioFacGlobal", K::Integer});
    maestro.push_back({"pCveRegimenReceptor", K::Text});
    maestro.push_back({"pDetallista", K::Boolean});
    // The caller found the number free in this unit of work (an import's own
    // check): it is not counted again.
    maestro.push_back({"pNumeroRevisado", K::Boolean});
    // The steps of an invoice's save share its unit of work: any refusal ends the save.
    r.add(QStringLiteral("stpAltaFacturaMaestro;1"), maestro,
          [](db::ProcContext &ctx) { return altaMaestro(ctx, false); });
    // Runs the same function as the general header with the flag set, so a change in altaMaestro
    // reaches both procedures.
    r.add(QStringLiteral("stpAltaFacMaestroConta;1"), parametrosMaestroConta(),
          [](db::ProcContext &ctx) { return altaMaestro(ctx, true); });

    // The invoice's lines, the supplier side and the deletion register their own procedures;
    // calling them here means a single call to registraFacturas brings in the whole group.
    facturas::registraFacturasDetalles();
    facturas::registraFacturasProveedor();
    facturas::registraEliminarFactura();

    r.add(QStringLiteral("stpAltaFacturaTimbrado"), facturas::parametrosTimbrado("pIDFactura"), altaFacturaTimbrado);
    r.add(QStringLiteral("stpActualizarFac;1"), {{"pIDFactura", K::Integer}, {"pUUID", K::Text}}, actualizarFac);
    r.add(QStringLiteral("stpAltaFacturaCFDIRel;1"),
          {{"pIDFactura", K::Integer},
           {"pIDFacturaRel", K::Integer},
           {"pIDCatTipoRelacion", K::Integer},
           {"pUsuario", K::Text}},
          altaFacturaCFDIRel);
    // The balances in these parameters are stored on the register row as the caller gives them.
    // The invoice's own balance is not taken from them: altaFacturaRegistro has it worked out
    // again after the row is written.
    r.add(QStringLiteral("stpAltaFacturaRegistro;1"),
          {{"pIDFactura", K::Integer},       {"pFechaRegistro", K::DateTime},
           {"pEstadoRegistro", K::Text},     {"pTipoRegistro", K::Text},
           {"pFormaPago", K::Text},          {"pCantidadPagada", K::Currency},
           {"pSaldoaPagar", K::Currency},    {"pSaldoAnterior", K::Currency},
           {"pSaldoNuevo", K::Currency},     {"pIDCheque", K::Integer},
           {"pIDFichaDeposito", K::Integer}, {"pIDNota", K::Integer},
           {"pIDAnticipo", K::Integer},      {"pUsuario", K::Text},
           {"pInteresesMor", K::Currency},   {"pIVAInteresesMor", K::Currency},
           {"pAjustes", K::Currency},        {"pIDDocumento", K::Integer},
           {"pIDCaja", K::Integer},          {"pDocumento", K::Text}},
          altaFacturaRegistro);
    r.add(QStringLiteral("stpModFacturasClientes;1"),
          {{"pIDFactura", K::Integer},
           {"pCambio", K::Text},
           {"pFecha", K::DateTime},
           {"pIDCliente", K::Integer},
           {"pIDProveedor", K::Integer},
           {"pSubtotal", K::Currency},
           {"pIVA", K::Currency},
           {"pTotalPagar", K::Currency},
           {"pTotalPagarLetra", K::Text}},
          modFacturasClientes);
    r.add(QStringLiteral("stpAltaCancelaSATUUID;1"),
          {{"pIDFactura", K::Integer}, {"pUUID", K::Text}, {"pCancelaSAT", K::Boolean}}, altaCancelaSATUUID);
    r.add(QStringLiteral("stpAltaFacturaCancelacion;1"), facturas::parametrosCancelacion("pIDFactura"),
          [](db::ProcContext &ctx) {
              // The cancellation routine is shared, so it is told the id parameter, the owner's
              // column, the table and the table's key that apply to invoices.
              return facturas::altaCancelacion(
                  ctx, {"pIDFactura", "idfactura", "facturas cancelacion", "idfacturacancelacion"});
          });
    // Four of these names carry no `p` in front, and modFacturaCancelacionSAT reads them with
    // exactly this spelling.
    r.add(QStringLiteral("stpModFacturaCancelacionSAT;1"),
          {{"pIDFactura", K::Integer},
           {"pIDFacturaCancelacion", K::Integer},
           {"http_code", K::Text},
           {"estado", K::Text},
           {"esCancelable", K::Text},
           {"estatusCancelacion", K::Text},
           {"pUsuario", K::Text}},
          modFacturaCancelacionSAT);
    r.add(QStringLiteral("stpAltaFacturaRemision;1"),
          {{"pIDFactura", K::Integer},
           {"pIDRemision", K::Integer},
           {"pAgregaFacARem", K::Boolean},
           {"pUsuario", K::Text}},
          altaFacturaRemision);
    r.add(QStringLiteral("stpAltaFacturaCompra;1"),
          {{"pIDFactura", K::Integer},
           {"pOrdenCompra", K::Text},
           {"pNumRequisicion", K::Text},
           {"pNumProveedor", K::Text},
           {"pNumPedido", K::Integer},
           {"pNumTienda", K::Text},
           {"pNumTicket", K::Text},
           {"pSolicito", K::Text}},
          altaFacturaCompra);
}

}  // namespace qv::procedures
