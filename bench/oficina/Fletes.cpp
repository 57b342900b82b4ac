/*
 * Builds waybills with a random freight amount and their carta porte, saves each one and has it
 * stamped. prepara has to run first: it looks up the customer, the accounts, the catalogue rows
 * and the stamping settings and leaves them in Datos, which guia and timbra then read. guia fills
 * one GuiaAGuardar, hands it to guardaGuia and, once it has an invoice id, calls timbra up to four
 * times with growing pauses. A waybill that was saved but not stamped is still reported as a
 * waybill, with a message, and timbra can be called on it again later.
 */
#include "bench/oficina/Fletes.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "documents/AjustesTimbrado.h"
#include "documents/TotalesFactura.h"
#include "freight/GuardadoGuia.h"
#include "freight/TimbradoGuia.h"
#include "platform/db/Numbering.h"
#include "platform/db/Query.h"

#include <QDateTime>
#include <QThread>

#include <algorithm>

using namespace qv;
using namespace qv::freight;

namespace oficina {
namespace {

// Gives the first column of the first row, or 0 both for no row and for a null. The null test
// matters for the MIN queries: an aggregate without GROUP BY returns one row even when nothing
// matches, and that row holds null. `clave` is bound to :k when it is valid, so SQL that names :k
// needs it and SQL without :k must leave it out.
int idFletes(const QString &sql, const QVariant &clave = {}) {
    db::Query q(func->Conexion(), sql);
    if (clave.isValid()) q.bind(QStringLiteral("k"), clave);
    q.open();
    return q.eof() || q.value(0).isNull() ? 0 : int(q.field(q.fieldNames().first()).asInt64());
}

}  // namespace

// What prepara finds and guia reads. The ids start at 0, which is also what idFletes gives for a
// row it does not find, so 0 means "no such row" throughout.
struct Fletes::Datos {
    int cliente = 0, moneda = 0, cuentaCliente = 0, cuentaFlete = 0, cuentaSeguro = 0;
    int regimen = 0, uso = 0, forma = 0, metodo = 0, mex = 0, kgm = 0, prodServ = 0, unidad = 0;
    int permiso = 0, configuracion = 0, subtipo = 0, figura = 0, moneda40 = 0;
    int estadoNL = 0, estadoJal = 0;
    // Kept in the order of the keys in prepara: index 0 is 10101500 and index 1 is 12352104, the
    // dangerous good. guia relies on that order when it writes the goods rows.
    int bienes[2] = {0, 0};
    int materialPeligroso = 0, embalaje = 0;
    QString serie;
    TimbradoGuiaParametros parametros;
};

// Constructor and destructor are defined here because the header only declares Datos, and
// unique_ptr needs the complete type to delete it.
Fletes::Fletes() : d_(std::make_unique<Datos>()) {}
Fletes::~Fletes() = default;

// Fills Datos in one pass and stops early when the firm has no active folio row. Otherwise the ids
// are judged together at the end, so a missing catalogue row does not keep the later lookups from
// running.
bool Fletes::prepara(const QString &programa, QString &porque) {
    Datos &d = *d_;
    d.cliente = idFletes(QStringLiteral("SELECT idcliente FROM clientes WHERE numcliente = 301"));
    d.moneda = idFletes(QStringLiteral("SELECT idmoneda FROM clientes WHERE numcliente = 301"));
    d.cuentaCliente = idFletes(QStringLiteral("SELECT idcuentacontable FROM clientes WHERE numcliente = 301"));
    // Finds a posting account by its fixed name among the accounts with esctamayor = 0. Several
    // may carry the same name; MIN makes the choice the same on each run.
    const auto cuenta = [](const char *fijo) {
        return idFletes(QStringLiteral("SELECT MIN(idcuentacontable) FROM \"catalogo cuentas contables\" WHERE "
                                       "idempresa = 1 AND nomcuentafijo = :k AND esctamayor = 0"),
                        QString::fromUtf8(fijo));
    };
    d.cuentaFlete = cuenta("Flete");
    d.cuentaSeguro = cuenta("Seguro");
    // The invoice and the carta porte refer to the SAT catalogues by local row id, not by key, so
    // each key used is turned into its id once here rather than for each waybill.
    d.regimen = idFletes(QStringLiteral("SELECT idcatregimenfiscal FROM \"cat regimenfiscal\" WHERE cveregimen = :k"),
                         QStringLiteral("601"));
    d.uso = idFletes(QStringLiteral("SELECT idcatusocfdi FROM \"cat usocfdi\" WHERE cveusocfdi = :k"),
                     QStringLiteral("G03"));
    d.forma = idFletes(QStringLiteral("SELECT idcatformapago FROM \"cat formapago\" WHERE cveformapago = :k"),
                       QStringLiteral("99"));
    d.metodo = idFletes(QStringLiteral("SELECT idcatmetodopago FROM \"cat metodopago\" WHERE cvemetodopago = :k"),
                        QStringLiteral("PPD"));
    d.mex = idFletes(QStringLiteral("SELECT idcatpais FROM \"cat pais\" WHERE cvepais = :k"), QStringLiteral("MEX"));
    d.kgm = idFletes(QStringLiteral("SELECT MIN(idcatcpclaveunidadpeso) FROM \"catcp clave unidad peso empresa\" "
                                    "WHERE idempresa = 1 AND claveunidad = :k"),
                     QStringLiteral("KGM"));
    d.prodServ =
        idFletes(QStringLiteral("SELECT idcatalogoprodserv FROM \"cat claveprodserv\" WHERE claveprodserv = :k"),
                 QStringLiteral("78101802"));
    d.unidad = idFletes(QStringLiteral("SELECT idcatclaveunidad FROM \"cat claveunidad\" WHERE claveunidad = :k"),
                        QStringLiteral("E48"));
    d.permiso =
        idFletes(QStringLiteral("SELECT idcatcptipopermiso FROM \"catcp tipopermiso\" WHERE clavetipopermiso = :k"),
                 QStringLiteral("TPAF01"));
    d.configuracion = idFletes(
        QStringLiteral("SELECT idcatcpconfigauto FROM \"catcp configautotransporte\" WHERE cveconfigauto = :k"),
        QStringLiteral("C3"));
    d.subtipo = idFletes(QStringLiteral("SELECT idcatcpsubtiporem FROM \"catcp subtiporem\" WHERE cvesubtiporem = :k"),
                         QStringLiteral("CTR004"));
    d.figura = idFletes(
        QStringLiteral("SELECT idcacpfiguratransporte FROM \"catcp figuratransporte\" WHERE clavefiguratrans = :k"),
        QStringLiteral("01"));
    d.moneda40 =
        idFletes(QStringLiteral("SELECT idcatmoneda FROM \"cat moneda\" WHERE cvemoneda = :k"), QStringLiteral("MXN"));
    // The country is fixed in the query, since a state key alone need not be unique across
    // countries. MIN settles it when the state has more than one row.
    const auto estado = [](const char *clave) {
        return idFletes(QStringLiteral("SELECT MIN(idcatestado) FROM \"cat estado\" WHERE cvepais = 'MEX' AND "
                                       "cveestado = :k"),
                        QString::fromLatin1(clave));
    };
    d.estadoNL = estado("NLE");
    d.estadoJal = estado("JAL");
    // `i` advances with the list, so the order of these keys decides which slot of `bienes` each
    // id lands in; guia repeats the same order in its goods rows.
    int i = 0;
    for (const char *clave : {"10101500", "12352104"})
        d.bienes[i++] = idFletes(QStringLiteral("SELECT idcatcpcatprodserv FROM \"catcp catalogo productos servicios "
                                                "empresa\" WHERE idempresa = 1 AND claveprodserv = :k"),
                                 QString::fromLatin1(clave));
    // The dangerous good (sulphuric acid, UN 1830, in rigid plastic boxes):
    // it names its key and its packaging, as the SAT asks.
    d.materialPeligroso = idFletes(QStringLiteral("SELECT MIN(idcacpmatpeligroso) FROM \"catcp material peligroso\" "
                                                  "WHERE clavematpeligroso = :k"),
                                   QStringLiteral("1830"));
    d.embalaje = idFletes(QStringLiteral("SELECT MIN(idcacptipoembalaje) FROM \"catcp tipoembalaje\" WHERE "
                                         "clavetipoemb = :k"),
                          QStringLiteral("4H2"));

    // The stamping settings of the firm's waybill, as its window reads them.
    db::Query f(func->Conexion(),
                QStringLiteral("SELECT idempresafolio, serie, nompac, userid, userpass, urltimbrado, urltimbradoresp, "
                               "idpac FROM vista_empresas_folios WHERE idempresa = :e AND nomcomprobante = "
                               "'Factura CFD' AND version = '4.0' AND activo = 1"));
    // The settings belong to the firm the session has open, taken from dbmAdministrativo, and the
    // first row is used if several match.
    f.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    f.open();
    if (f.eof()) {
        porque = QStringLiteral("la empresa no tiene folios de factura 4.0");
        return false;
    }
    // Reads from the current row of `f` by reference, so it can be called only until f.close()
    // below.
    const auto s = [&f](const char *c) { return f.field(QString::fromLatin1(c)).asString(); };
    d.serie = s("serie").trimmed();
    TimbradoGuiaParametros &p = d.parametros;
    p.opciones = opcionesTimbradoGuia(QStringLiteral("4.0"));
    // The settings go in by position, so their order must follow the struct's. File names are
    // joined to `programa` with no separator in between; it has to end in one for them to fall
    // inside that folder. A blank `nompac` falls back to a default provider name.
    qv::documents::aplicaAjustesTimbrado(
        p.opciones,
        {programa + QStringLiteral("EKU9003173C9.cer"), programa + QStringLiteral("EKU9003173C9.key"),
         QStringLiteral("12345678a"), programa + QStringLiteral("FAC"), programa,
         s("nompac").trimmed().isEmpty() ? QStringLiteral("FEL") : s("nompac"), dbmAdministrativo->RFCEmpresa,
         s("userid"), Tfunc::ClaveGuardada(s("userpass")), s("urltimbrado"), s("urltimbradoresp")});
    // Set after the settings are applied, so that it holds whatever they left in the options.
    p.opciones.sellar = true;
    p.idPAC = f.field(QStringLiteral("idpac")).asInteger();
    p.idEmpresaFolio = f.field(QStringLiteral("idempresafolio")).asInteger();
    f.close();
    // The stamping road gets a callback that does nothing: there is no window here to show its
    // notices, and the outcome is read from the result instead.
    p.aviso = [](const QString &) {};

    // Pairs each id with the words that name it if it is missing. The two goods share one entry:
    // ids are positive when found, so the smaller of the two is 0 as soon as either is missing.
    return completos({{"el cliente 301", d.cliente},
                      {"la cuenta del cliente 301", d.cuentaCliente},
                      {"la subcuenta de fletes", d.cuentaFlete},
                      {"la subcuenta de seguros", d.cuentaSeguro},
                      {"la unidad de peso KGM", d.kgm},
                      {"la clave 78101802", d.prodServ},
                      {"los bienes transportados", std::min(d.bienes[0], d.bienes[1])},
                      {"el material peligroso 1830", d.materialPeligroso},
                      {"el embalaje 4H2", d.embalaje},
                      {"la figura de transporte 01", d.figura}},
                     porque);
}

// A waybill Monterrey - Guadalajara of the demo sender: freight in
// multiples of 25 pesos (the 4 % retained IVA comes out in whole pesos) and
// 100.00 insurance, both at 16 % IVA, paid later; two goods rows, the
// truck and its driver.
Tesoreria::Hecho Fletes::guia(std::mt19937 &azar, int &reintentos) {
    const Datos &d = *d_;
    GuiaAGuardar g;
    Tfunc::FacturaMaestro &m = g.maestro;
    // From 8 to 400 steps of 25, so freight runs from 200 to 10,000 pesos.
    const int flete = 25 * std::uniform_int_distribution<int>(8, 400)(azar);
    const int seguro = 100;
    // The integer divisions lose nothing with these amounts. Freight of 25k gives 4k of IVA and k
    // of retention, and the insurance adds 16 of IVA. With k = 8 the freight is 200, the IVA 300 *
    // 16 / 100 = 48 and the retention 8. Another step or insurance amount could truncate, and the
    // rows would then stop adding up to the header.
    const Currency iva = Currency((flete + seguro) * 16 / 100), ret = Currency(flete * 4 / 100);
    m.idEmpresa = dbmAdministrativo->IDEmpresa;
    m.idSucursal = dbmAdministrativo->IDSucursal;
    m.idCliente = d.cliente;
    m.idMoneda = m.idMonedaPago = d.moneda;
    m.tipoPago = QStringLiteral("CRÉDITO");
    m.numCliente = 301;
    m.nomCliente = QStringLiteral("ACEROS DEL NORTE");
    m.rfcCliente = QStringLiteral("ANO0501019A1");
    m.cpCliente = 64000;
    // One minute before now. The departure and arrival in the carta porte are counted from this
    // same moment.
    m.fechaFactura = QDateTime::currentDateTime().addSecs(-60);
    m.porcIVA = Currency(16);
    m.tieneRetenciones = true;
    m.porcRetIVA = Currency(4);
    // Following the example of 200 freight and 100 insurance: subtotal 300, plus 48 IVA is 348
    // before retention, less 8 retained leaves 340 to pay. Each line needs the one above it.
    m.importe = m.subtotal = Currency(flete + seguro);
    m.iva = iva;
    m.subtotalAntRet = m.subtotal + iva;
    m.retIVA = ret;
    m.totalPagar = m.subtotalAntRet - ret;
    // Written from totalPagar, so it has to come after the total is final.
    m.totalPagarLetra =
        qv::documents::TotalesFactura::TotalEnLetra(m.totalPagar, QStringLiteral("Pesos"), QStringLiteral("M.N."));
    m.clasificacionFac = QStringLiteral("Servicios");
    m.serie = d.serie;
    m.tipoComprobante = QStringLiteral("ingreso");
    m.version = QStringLiteral("4.0");
    m.lugarExp = QStringLiteral("64000");
    m.condPago = QStringLiteral("Crédito a 30 días");
    m.idCatRegimen = d.regimen;
    m.idCatUsoCFDI = d.uso;
    m.idCatFormaPago = d.forma;
    m.idCatMetodoPago = d.metodo;
    // The folio the window shows: another clerk (or an invoice) may take it first.
    m.numFactura = db::Numbering::shown(func->Conexion(), QStringLiteral("facturas"), QStringLiteral("numfactura"),
                                        ambitoFolioGuia(m.idEmpresa, m.serie));
    // The customer is both sender and recipient on the freight record, while the carta porte below
    // names another recipient at the destination.
    g.flete.idRemitente = g.flete.idDestinatario = d.cliente;
    g.flete.flete = Currency(flete);
    g.flete.seguro = Currency(seguro);
    g.flete.peso = Currency(1500);
    g.bultos = {{QStringLiteral("1"), QStringLiteral("CG"), QStringLiteral("Tarimas de acero")},
                {QStringLiteral("2"), QStringLiteral("CG"), QStringLiteral("Rollos de lámina")}};
    // The customer owes the total; the charges and their IVA are credited,
    // the retained IVA charged back.
    g.asiento.movimientos = {{QStringLiteral("Cargo"), d.cuentaCliente, m.totalPagar, {}, {}},
                             {QStringLiteral("Cargo"), d.cuentaFlete, ret, {}, {}},
                             {QStringLiteral("Abono"), d.cuentaFlete, Currency(flete), Currency(16), {}},
                             {QStringLiteral("Abono"), d.cuentaSeguro, Currency(seguro), Currency(16), {}},
                             {QStringLiteral("Abono"), d.cuentaFlete, iva, {}, {}}};
    // One invoice line for each charge, whose sums must match the header: IVA of 32 on the freight
    // and 16 on the insurance makes the 48 above.
    for (const auto &[cargo, importe, cuenta] :
         {std::tuple{"Flete", flete, d.cuentaFlete}, std::tuple{"Seguro", seguro, d.cuentaSeguro}}) {
        Tfunc::FacturaDetalle l;
        l.descripcion = QString::fromUtf8(cargo);
        l.precioUnitario = qv::Rate::fromCurrency(Currency(importe));
        l.cantidad = Currency(1);
        l.importe = l.subtotal = Currency(importe);
        l.porcentajeIVA = Currency(16);
        l.iva = Currency(importe * 16 / 100);
        l.subtotalAntRet = l.subtotal + l.iva;
        // Retention applies to freight alone, and the account tells the two charges apart; this
        // needs the freight and insurance accounts to be different.
        const bool retiene = cuenta == d.cuentaFlete;
        l.tieneRetenciones = retiene;
        l.porcentajeRetIVA = retiene ? Currency(4) : Currency();
        l.retIVA = retiene ? ret : Currency();
        l.totalPagar = l.subtotalAntRet - l.retIVA;
        l.idCuentaContable = cuenta;
        l.idCatProdServ = d.prodServ;
        l.idCatClaveUnidad = d.unidad;
        g.lineas.push_back(l);
    }
    CartaPorteAGuardar cp;
    // The count and the gross weight restate the goods rows added below: two rows of 750 kg make
    // 1500. Change them together, along with the freight weight above.
    cp.numTotalMerc = 2;
    cp.totalDistRecKm = Currency(790);
    cp.pesoBrutoTotal = Currency(1500);
    cp.idCatCPClaveUnidadPeso = d.kgm;
    // The two ends of the trip. `dias` is added to the invoice date, so the load leaves at the
    // invoice's time and arrives at the same hour a day later.
    const struct {
        const char *tipo, *rfc, *nombre, *cp;
        int estado, dias;
    } ubicaciones[] = {{"Origen", "ANO0501019A1", "ACEROS DEL NORTE", "64000", d.estadoNL, 0},
                       {"Destino", "GORL850303AB1", "LAURA GÓMEZ RÍOS", "44160", d.estadoJal, 1}};
    for (const auto &u : ubicaciones) {
        Tfunc::CartaPorteUbicacion x;
        x.tipoUbicacion = QString::fromUtf8(u.tipo);
        x.numUbicacion = 1;
        x.rfcRemDest = QString::fromUtf8(u.rfc);
        x.nomRemDest = QString::fromUtf8(u.nombre);
        x.fechaHoraSalLlega = m.fechaFactura.addDays(u.dias);
        x.calle = QStringLiteral("AV. INDUSTRIAL");
        x.idPais = d.mex;
        x.idCatEstado = u.estado;
        x.codigoPostal = QString::fromUtf8(u.cp);
        cp.ubicaciones.push_back(x);
    }
    for (int i = 0; i < 2; ++i) {
        Tfunc::CartaPorteMercancia x;
        x.idCatCPCatProdServ = d.bienes[i];
        // The key as text must name the same product as the id from d.bienes[i].
        x.cveBienesTransp = i ? QStringLiteral("12352104") : QStringLiteral("10101500");
        x.nomBienesTransp = QStringLiteral("Mercancía ") + x.cveBienesTransp;
        x.cantidad = Rate::fromString(QStringLiteral("12.5"));
        x.cveUnidad = QStringLiteral("H87");
        x.unidad = QStringLiteral("Pieza");
        // Only the second product is dangerous, and only it carries the material key and the
        // packaging.
        x.materialPeligroso = i == 1;
        if (x.materialPeligroso) {
            x.cveMatPelig = QStringLiteral("1830");
            x.idCatCPMatPeligroso = d.materialPeligroso;
            x.idCatCPTipoEmbalaje = d.embalaje;
        }
        x.pesoEnKg = Currency(750);
        x.valorMerc = Rate::fromString(QStringLiteral("25000.75"));
        x.idCatMoneda = d.moneda40;
        cp.mercancias.push_back(x);
    }
    // Permit, configuration and trailer type are ids found by prepara; plates, year and policy are
    // fixed, so each waybill travels on the same truck.
    Tfunc::CartaPorteAutotransporte a;
    a.idCatCPTipoPermiso = d.permiso;
    a.numPermisoSCT = QStringLiteral("SCT-0001-2024");
    a.idCatCPConfigAuto = d.configuracion;
    a.placaVM = QStringLiteral("AB1234C");
    a.anioModeloVM = 2020;
    a.pesoBrutoVehicular = Currency(20);
    a.nomSegRespCivil = QStringLiteral("Seguros del Norte");
    a.polSegRespCivil = QStringLiteral("RC-2024-001");
    a.idCatCPSubTipoRem = d.subtipo;
    a.placaRem = QStringLiteral("RM4321");
    cp.autotransportes.push_back(a);
    Tfunc::CartaPorteFigura fi;
    fi.idCatCPFiguraTransporte = d.figura;
    fi.rfcFigura = QStringLiteral("GORL850303AB1");
    fi.numLicencia = QStringLiteral("LIC-55443");
    fi.nombreFigura = QStringLiteral("JUAN PÉREZ");
    fi.idCatPais = fi.idPais = d.mex;
    fi.calle = QStringLiteral("AV. CONSTITUCIÓN");
    fi.estado = QStringLiteral("NUEVO LEÓN");
    fi.codigoPostal = QStringLiteral("64000");
    cp.figuras.push_back(fi);
    // A copy, so it comes after the last row is added to `cp`; rows pushed later would not reach
    // the save.
    g.cartaPorte = cp;

    // Without an invoice id nothing was saved, and the null name tells the caller that no waybill
    // came of it. Past this point the result is "guia" whatever the stamping does.
    const GuiaGuardada r = guardaGuia(g);
    if (r.idFactura <= 0) return {nullptr, QStringLiteral("la guía no se guardó: ") + r.error};
    // Stamped right after the save; when the provider fails, "Timbrar" again.
    QString porque;
    // Waits 250, 500, 1000 and 2000 ms after the failures, 3.75 s if all four attempts fail.
    // `reintentos` is the caller's running count and grows by one for each failed attempt.
    // `porque` is overwritten each time, so the final message gives the last reason.
    for (int i = 0; i < 4; ++i) {
        if (!timbra(r.idFactura, porque).isEmpty()) return {"guia", {}};
        ++reintentos;
        QThread::msleep(250 << i);
    }
    return {"guia",
            QStringLiteral("la guía %1%2 quedó guardada sin timbrar: %3").arg(m.serie).arg(r.numFactura).arg(porque)};
}

// Gives the UUID only when the stamp is complete; one still marked pending counts as a failure, so
// that guia tries again. `porque` takes the provider's message on success too, so the empty result
// is the sign of failure, not the text.
QString Fletes::timbra(int idFactura, QString &porque) {
    const GuiaTimbrada t = timbraGuia(idFactura, d_->parametros);
    porque = t.mensaje;
    return t.timbrada && !t.pendiente ? t.uuid : QString();
}

}  // namespace oficina
