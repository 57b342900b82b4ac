// The deposits of a workbook ("Depósitos"): consecutive rows of one ficha
// number, year, month and bank account are one deposit voucher, saved
// through the deposit window's save (GuardadoFicha with its collection
// savers): invoice collections, other income, and the collections of
// invoices cancelled after they were paid (a loan owed back).  The vouchers
// of other income, of peso invoices and of loans into a peso account are
// written together, in blocks, with the rows and numbers those saves would
// give.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "import/CeldaInvalida.h"
#include "import/ImportacionDocumentos.h"
#include "platform/db/DbError.h"
#include "platform/db/Numbering.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/TextoPropio.h"
#include "treasury/depositos/CobranzaFacturas.h"
#include "treasury/depositos/CobranzaOtros.h"
#include "treasury/depositos/CuentasDeposito.h"
#include "treasury/depositos/GuardadoFicha.h"
#include "treasury/depositos/GuardadoFichasLote.h"

#include <QHash>
#include <QSet>

#include <map>
#include <optional>
#include <set>
#include <tuple>

namespace qv::importacion {

// The deposit save's sentences in this import's own words.
const std::initializer_list<qv::ui::TextoPropio> kTextosFicha{
    {"No se guardó el depósito correctamente",
     "%1Hubo errores en el registro del depósito, favor de consultar a su administrador de sistemas"},
    {"estado de registro de la Factura", "Hubo errores la actualización del estado de registro de las facturas. "},
    {"Hubo errores en el registro del detalle de la ficha de depósito",
     "Hubo errores en el registro del detalle de la ficha de depósito. "},
    {"No existe la subcuenta de IVA por cobrar", "No se encontró la subcuenta de IVA por cobrar. "},
    {"No existe la subcuenta de IVA cobrado", "No se encontró la subcuenta de IVA cobrado. "},
    {"No se guardó el movimiento de cargo al IVA por Cobrar",
     "No se guardó el movimiento de cargo al IVA por cobrar. "},
    {"No se guardo el movimiento de abono al IVA Cobrado", "No se guardó el movimiento de abono al IVA cobrado. "},
    {"No se guardó el movimiento de abono al cliente", "No se guardó el movimiento de abono al cliente. "},
    {"No se guardó el movimiento de cargo a la cuenta del banco",
     "No se guardó el movimiento de cargo a la cuenta del banco. "},
    {"Hubo errores en el registro de detalle del depósito", "Hubo errores en el registro de detalle del depósito. "},
    {"Hubo errores al guardar el detalle de Otros ingresos",
     "Hubo errores al guardar el detalle de la ficha de otros ingresos. "},
    {"Hubo errores al guardar el detalle de préstamo en la ficha de depósito",
     "Hubo errores al guardar el detalle de préstamo en la ficha de depósito. "},
    {"No se guardó el movimiento de Préstamos externos. ", "%1No se guardó el movimiento de Préstamos externos. "},
    {"No se guardó el movimiento de Otros ingresos. ", "%1No se guardó el movimiento de Otros ingresos. "},
    {"Hubo un error al guardar la contabilidad de las facturas",
     "Hubo un error al guardar la contabilidad de las facturas. "},
};
namespace {

using qv::Currency;
namespace dep = qv::depositos;

// The lender a cancelled invoice's collection is owed back to.
const QString Prestamista = QStringLiteral("Facturas Canceladas");

// The payment form of a TIPO COBRO text as the deposit window lists it.
QString formaCobro(const QString &texto) {
    const QString t = texto.toUpper();
    if (t.isEmpty() || t == u"EFECTIVO") return QStringLiteral("Efectivo");
    if (t == u"CHEQUE") return QStringLiteral("Cheque");
    if (t == u"TRANSFERENCIA") return QStringLiteral("Transferencia");
    return texto;
}

// One row of a ficha, read.
struct FilaDeposito {
    int fila = 0;
    QDate fecha;
    Currency importe;
    dep::DatosCobro cobro;
    QString serie;
    int numFactura = 0;
};

}  // namespace

// Each ficha one record: its rows read and checked, then the voucher with
// its bank cargo, the register rows, lines and movements of every
// collection and its place in the bank account's monthly collection report,
// all under the ficha's one movement number.  The first refused ficha ends
// the run with nothing of itself written; the fichas before it stay.
FinImportacion ImportacionDocumentos::Depositos() {
    Tfunc &f = i_.f_;
    // Without the collection kind of invoices no row can be told apart.
    {
        qv::db::Query q(i_.c_, QStringLiteral("SELECT COUNT(*) AS n FROM vista_cobranzas WHERE tipocobranza = :t"));
        q.bind(QStringLiteral("t"), QStringLiteral("Facturas"));
        q.open();
        const bool hay = q.field(QStringLiteral("n")).asInt64() > 0;
        q.close();
        if (!hay) {
            i_.Aviso = QStringLiteral("No se encontró la cobranza seleccionada");
            i_.errores_->usada = false;
            return FinImportacion::Completa;
        }
    }
    i_.preparaErrores({"CTA BANCO", "FECHA", "IMPORTE", "NUM FICHA", "ERROR"}, {90, 90, 90, 90, 150});
    const auto t = [&](int c, int fila) { return i_.texto(c, fila); };
    const int bancos = f.IDCuentaPorNomFijo(QStringLiteral("BANCOS"));
    const auto subcuenta = [&](const char *nombre, std::initializer_list<const char *> mayores) {
        for (const char *m : mayores)
            if (const int id = f.IDSubCuentaPorNomFijoMayor(QString::fromUtf8(nombre), QString::fromUtf8(m)); id > 0)
                return id;
        return 0;
    };
    const int otrosIngresos = subcuenta("Diferencia Depositos", {"OTROS INGRESOS"});
    const int canceladas = subcuenta("Facturas Canceladas Cobradas", {"ACREEDORES DIVERSOS", "OTROS INGRESOS"});
    dep::EstadoDeposito base;
    dep::cargaCuentasFijas(base);
    QHash<QString, int> cuentasBanco;
    const auto cuentaBanco = [&](const QString &nombre) {
        auto b = cuentasBanco.constFind(nombre);
        if (b == cuentasBanco.constEnd())
            b = cuentasBanco.insert(nombre, bancos > 0 ? std::max(0, f.IDSubCuentaPorNombre(bancos, nombre)) : 0);
        return *b;
    };
    // The voucher state of each bank account, with the account's data
    // loaded once for the run (null: the account was not found).
    std::map<int, std::optional<dep::EstadoDeposito>> estadosCuenta;
    const auto estadoDeCuenta = [&](int idBanco) -> const dep::EstadoDeposito * {
        auto c = estadosCuenta.find(idBanco);
        if (c == estadosCuenta.end()) {
            dep::EstadoDeposito e = base;
            c = estadosCuenta.emplace(idBanco, dep::cargaCuentaBanco(e, idBanco) ? std::optional(e) : std::nullopt)
                    .first;
        }
        return c->second ? &*c->second : nullptr;
    };
    // Each row's date and key worked out once: a ficha's rows are read by
    // their key and date several times over.
    const std::size_t filas = std::size_t(std::max(0, i_.archivo_->filas)) + 1;
    std::vector<std::optional<QDate>> fechas(filas);
    const auto fechaDeFila = [&](int fila) {
        if (fila < 0 || std::size_t(fila) >= filas) return Fecha(t(2, fila), i_.estado_.FechaAmericana, i_.sesion_.hoy);
        std::optional<QDate> &f = fechas[std::size_t(fila)];
        if (!f) f = Fecha(t(2, fila), i_.estado_.FechaAmericana, i_.sesion_.hoy);
        return *f;
    };
    // The period of a row: MES and EJERCICIO when they are blank or out of
    // range the date's; a cell that is no whole number throws (CeldaInvalida).
    const auto periodo = [&](int fila, const QDate &fecha) {
        int mes = i_.entero(10, fila);
        if (mes < 1 || mes > 12) mes = fecha.month();
        int ejercicio = i_.entero(11, fila);
        if (ejercicio <= 2000 || ejercicio > i_.sesion_.hoy.year()) ejercicio = fecha.year();
        return std::pair{ejercicio, mes};
    };
    // The ficha a row belongs to.  A row whose period cells are no whole
    // numbers is keyed by their text: it groups only with rows of the same
    // text, and its ficha is refused when its rows are read below, with
    // that row named (never the ficha of a neighbour asking for its key).
    const auto llaveDe = [&](int fila) {
        const QDate fecha = fechaDeFila(fila);
        QString mes, ejercicio;
        try {
            const auto p = periodo(fila, fecha);
            ejercicio = QString::number(p.first);
            mes = QString::number(p.second);
        } catch (const CeldaInvalida &) {
            ejercicio = u'?' + t(11, fila);
            mes = u'?' + t(10, fila);
        }
        return QStringList{t(4, fila), ejercicio, mes, t(1, fila)}.join(u'\x1f');
    };
    std::vector<std::optional<QString>> llaves(filas);
    const auto llave = [&](int fila) {
        if (fila < 0 || std::size_t(fila) >= filas) return llaveDe(fila);
        std::optional<QString> &k = llaves[std::size_t(fila)];
        if (!k) k = llaveDe(fila);
        return *k;
    };
    const auto identidad = [&](int fila) {
        const QDate fecha = fechaDeFila(fila);
        return QStringList{t(1, fila), fecha.isValid() ? TextoFecha(fecha) : t(2, fila), t(3, fila), t(4, fila)};
    };
    qv::db::Query datosFactura(i_.c_, QStringLiteral("SELECT numcliente, nomcliente, idcliente FROM facturas WHERE "
                                                     "idfactura = :id"));
    qv::db::Query bancoCobro(i_.c_, QStringLiteral("SELECT idbanco FROM bancos WHERE nombanco = :n"));
    QHash<QString, int> bancosCobro;
    // The deposits this run's vouchers were saved into, by bank account,
    // year and month (the deposit's number is its month): the later
    // vouchers of one deposit do not look it up again.
    std::map<std::tuple<int, int, int>, int> depositos;

    // The invoices a block's check reads, for a stretch of the file at once
    // (from a ficha's first row on, up to twice a block's rows): by number,
    // the company's printed customer invoices with their customer, and what
    // the invoice grid reads of each.  Read before the run collects them:
    // an invoice this run collected, or holds in a block, is no longer as
    // read (`cobradas`), and its ficha is checked by its own save.
    struct Hallada {
        int id = 0, numCliente = 0, idCliente = 0;
        QString serie, nomCliente;
    };
    QHash<int, std::vector<Hallada>> halladas;
    std::map<int, dep::FacturaLeida> leidas;
    std::set<int> cobradas;
    int ventanaDesde = 0, ventanaHasta = 0;
    const auto cargaVentana = [&](int desde) {
        halladas.clear();
        // The numbers by series (a blank series's under every series).
        QHash<QString, std::vector<int>> numeros;
        QSet<QString> vistos;
        int r = desde;
        const int hasta = std::min(i_.archivo_->filas, desde + 2 * Importacion::FilasPorBloque - 1);
        for (; r <= hasta; ++r) {
            if (i_.filaEnBlanco(r) || t(9, r).trimmed().isEmpty()) continue;
            int n = 0;
            try {
                n = i_.entero(9, r);
            } catch (const CeldaInvalida &) {
                // Its ficha goes through its own save, which refuses it.
                continue;
            }
            const QString serie = t(8, r);
            if (const QString llave = serie + QChar(0x1f) + QString::number(n); n >= 1 && !vistos.contains(llave)) {
                vistos.insert(llave);
                numeros[serie.trimmed().isEmpty() ? QString() : serie].push_back(n);
            }
        }
        std::vector<int> ids;
        QSet<int> idsVistos;
        constexpr std::size_t Lote = 500;
        for (auto s = numeros.constBegin(); s != numeros.constEnd(); ++s) {
            const bool todas = s.key().isEmpty();
            const std::vector<int> &n = s.value();
            for (std::size_t k0 = 0; k0 < n.size(); k0 += Lote) {
                const std::size_t cuantos = std::min(Lote, n.size() - k0);
                QStringList marcas;
                for (std::size_t k = 0; k < cuantos; ++k) marcas << QStringLiteral(":k%1").arg(k);
                qv::db::Query q(i_.c_,
                                QStringLiteral("SELECT idfactura, serie, numfactura, numcliente, nomcliente, "
                                               "idcliente FROM facturas WHERE idempresa = :e AND tipofactura = "
                                               "'Cliente' AND eselectronica = 0%1 AND numfactura IN (%2) AND "
                                               "numfactura > 0")
                                    .arg(todas ? QString() : QStringLiteral(" AND serie = :s"), marcas.join(u',')));
                q.bind(QStringLiteral("e"), i_.sesion_.idEmpresa);
                if (!todas) q.bind(QStringLiteral("s"), s.key());
                for (std::size_t k = 0; k < cuantos; ++k) q.bind(QStringLiteral("k%1").arg(k), n[k0 + k]);
                for (q.open(); !q.eof(); q.next()) {
                    Hallada h;
                    h.id = q.field(QStringLiteral("idfactura")).asInteger();
                    if (idsVistos.contains(h.id)) continue;
                    idsVistos.insert(h.id);
                    h.serie = q.field(QStringLiteral("serie")).asString();
                    h.numCliente = q.field(QStringLiteral("numcliente")).asInteger();
                    h.nomCliente = q.field(QStringLiteral("nomcliente")).asString().trimmed();
                    h.idCliente = q.field(QStringLiteral("idcliente")).asInteger();
                    halladas[q.field(QStringLiteral("numfactura")).asInteger()].push_back(h);
                    ids.push_back(h.id);
                }
            }
        }
        leidas = dep::leeFacturas(ids);
        ventanaDesde = desde;
        ventanaHasta = r;
    };
    // The invoice a row names, as Tfunc::IDFacturaClientePorNum finds a
    // printed one: of its series, or with a blank series the number's only
    // one; null when neither (its own save answers why).
    const auto hallada = [&](const QString &serie, int numero) -> const Hallada * {
        const auto h = halladas.constFind(numero);
        if (h == halladas.constEnd()) return nullptr;
        for (const Hallada &x : *h)
            if (x.serie == serie) return &x;
        return serie.trimmed().isEmpty() && h->size() == 1 ? &h->front() : nullptr;
    };

    // A ficha read and checked at its last row, up to its save: Registrada
    // when it is ready to save (`l` holds it), the refusal's message
    // otherwise.  With `abre` its level is opened (it is saved alone).  With
    // `enBloque` (a block's check) its invoices are the stretch's read above:
    // Sola when that read cannot answer for one.
    struct Leida {
        dep::EstadoDeposito e;
        std::vector<dep::FilaFactura> facturas;
    };
    const auto lee = [&](int fila, QStringList &ident, QString &mensaje, bool abre, Leida &l,
                         bool enBloque = false) -> Paso {
        ident = identidad(fila);
        // The ficha is written at its last row.
        int primera = fila;
        if (!UltimaFila(fila, llave, primera, abre)) return Paso::Omitida;
        if (enBloque && (primera < ventanaDesde || fila >= ventanaHasta)) cargaVentana(primera);
        const auto rehusa = [&](int r, const QString &texto) {
            ident = identidad(r);
            mensaje = texto;
            return Paso::Rechazada;
        };

        const int idBanco = cuentaBanco(t(1, fila));
        const dep::EstadoDeposito *deCuenta = idBanco < 1 ? nullptr : estadoDeCuenta(idBanco);
        if (!deCuenta) return rehusa(fila, QStringLiteral("No se localizó la cuenta del Banco. "));
        l.e = *deCuenta;
        dep::EstadoDeposito &e = l.e;
        const int numFicha = i_.entero(4, fila);
        if (numFicha <= 0) return rehusa(fila, QStringLiteral("No está seleccionado el número de Ficha. "));
        std::vector<dep::FilaFactura> &facturas = l.facturas;
        Currency otros, prestamos;
        dep::DatosCobro cobroOtros, cobroPrestamos;
        bool hayOtros = false, hayPrestamos = false;
        QDate fecha;
        for (int r = primera; r <= fila; ++r) {
            if (i_.filaEnBlanco(r)) continue;
            // A cell of this row that is no whole number refuses the ficha
            // with this row's identity.
            ident = identidad(r);
            FilaDeposito d;
            d.fila = r;
            d.fecha = fechaDeFila(r);
            if (!d.fecha.isValid() || d.fecha <= QDate(1900, 1, 1))
                return rehusa(r, QStringLiteral("La fecha no es válida: %1. ").arg(t(2, r)));
            periodo(r, d.fecha);
            d.importe = qv::importeDeTexto(t(3, r));
            d.cobro.formaPago = formaCobro(t(5, r));
            d.cobro.numCobro = i_.entero(6, r);
            if (!dep::esEfectivo(d.cobro.formaPago) && !t(7, r).isEmpty()) {
                auto b = bancosCobro.constFind(t(7, r));
                if (b == bancosCobro.constEnd()) {
                    bancoCobro.bind(QStringLiteral("n"), t(7, r));
                    bancoCobro.open();
                    const int id = bancoCobro.eof() ? 0 : bancoCobro.field(QStringLiteral("idbanco")).asInteger();
                    bancoCobro.close();
                    b = bancosCobro.insert(t(7, r), id);
                }
                d.cobro.idBancoSAT = *b;
            }
            d.serie = t(8, r);
            d.numFactura = i_.entero(9, r);
            fecha = d.fecha;
            if (d.importe <= Currency()) continue;
            if (d.numFactura < 1) {
                otros += d.importe;
                if (!hayOtros) cobroOtros = d.cobro;
                hayOtros = true;
                continue;
            }
            int idFactura = 0, numCliente = 0, idCliente = 0;
            QString nomCliente;
            if (enBloque) {
                const Hallada *h = hallada(d.serie, d.numFactura);
                if (!h || cobradas.count(h->id)) return Paso::Sola;
                idFactura = h->id;
                numCliente = h->numCliente;
                nomCliente = h->nomCliente;
                idCliente = h->idCliente;
            } else {
                QString aviso;
                idFactura = f.IDFacturaClientePorNum(d.numFactura, d.serie, false, aviso);
                if (idFactura <= 0) return rehusa(r, QStringLiteral("No se localizó la factura. ") + aviso);
                datosFactura.bind(QStringLiteral("id"), idFactura);
                datosFactura.open();
                numCliente = datosFactura.field(QStringLiteral("numcliente")).asInteger();
                nomCliente = datosFactura.field(QStringLiteral("nomcliente")).asString().trimmed();
                idCliente = datosFactura.field(QStringLiteral("idcliente")).asInteger();
                datosFactura.close();
            }
            if (numCliente == 0 && nomCliente == u"CANCELADA") {
                prestamos += d.importe;
                if (!hayPrestamos) cobroPrestamos = d.cobro;
                hayPrestamos = true;
                continue;
            }
            if (idCliente <= 0) return rehusa(r, QStringLiteral("No se encontró una cuenta del cliente. "));
            auto fa = std::find_if(facturas.begin(), facturas.end(),
                                   [&](const dep::FilaFactura &x) { return x.idFactura == idFactura; });
            if (fa == facturas.end()) {
                dep::CargaFactura carga;
                e.ValorFicha = d.importe;
                if (enBloque) {
                    const auto leida = leidas.find(idFactura);
                    dep::agregaFacturaLeida(e, facturas, QString(), idFactura,
                                            leida == leidas.end() ? nullptr : &leida->second, carga);
                } else {
                    dep::agregaFactura(e, facturas, QString(), idFactura, false, carga);
                }
                if (facturas.empty() || facturas.back().idFactura != idFactura)
                    return rehusa(r, (carga.mensajeInmediato + u' ' + carga.mensajes).trimmed() + u' ');
                fa = facturas.end() - 1;
                // An invoice with IVA whose entry moved it to no rate's
                // subaccount leaves its collected share nowhere to go.
                if (fa->iva > Currency() && fa->nomCtaIVA.trimmed().isEmpty())
                    return rehusa(r, QStringLiteral("No es válido el porcentaje de la subcuenta de IVA. "));
                fa->cobrado = Currency();
                if (facturas.size() == 1) e.CobroFacturas = d.cobro;
            }
            fa->cobrado += d.importe;
            fa->importePagarDlls = fa->cobrado;
            if (fa->cobrado > fa->saldo)
                return rehusa(
                    r, QStringLiteral("Lo cobrado de la factura %1 (%2) es mayor a su saldo (%3). ")
                           .arg(fa->numFacComp.trimmed(), qv::conMascara(fa->cobrado), qv::conMascara(fa->saldo)));
            if (fa->idCtaCliente <= 0)
                return rehusa(r, QStringLiteral("No se encontró una cuenta asignada al cliente. "));
        }
        ident = identidad(fila);
        const auto [ejercicio, mes] = periodo(fila, fecha);
        e.Ejercicio = ejercicio;
        e.Mes = e.NumDeposito = mes;
        e.Dia = fecha.day();
        e.FechaFicha = fecha;
        e.FinMes = QDate(ejercicio, mes, 1).addMonths(1).addDays(-1);
        e.NumFicha = numFicha;
        e.FormaPago = QStringLiteral("Ficha");
        e.TotalOtrosIngresos = otros;
        e.CobroOtrosIngresos = cobroOtros;
        e.IDSubCtaOtrosIngresos = otrosIngresos;
        e.TotalPrestamoExterno = prestamos;
        e.CobroPrestamoExterno = cobroPrestamos;
        e.IDSubCtaPrestamoExterno = canceladas;
        dep::totalesFacturas(e, facturas);
        e.ValorFicha = e.TotalCobradoFacturas + otros + prestamos;
        if (hayOtros && otrosIngresos < 1)
            return rehusa(fila, QStringLiteral(" Falta la subcuenta de Otros ingresos. "));
        if (hayPrestamos && canceladas < 1)
            return rehusa(
                fila, QStringLiteral(" Falta la subcuenta de Acreedores Diversos [Facturas Cobradas Canceladas]. "));
        if (e.ValorFicha <= Currency()) return Paso::Omitida;
        if (const QString cerrado = PeriodoCerrado(e.Ejercicio, e.Mes); !cerrado.isNull()) return rehusa(fila, cerrado);

        if (const dep::GuardadoFicha::Saldo s = dep::GuardadoFicha(e).revisaSaldo(); !s.mensaje.isEmpty())
            return rehusa(fila, s.mensaje);
        return Paso::Registrada;
    };

    // A ficha saved alone, through the deposit window's save.
    const auto registro = [&](int fila, QStringList &ident, QString &mensaje) {
        Leida l;
        if (const Paso p = lee(fila, ident, mensaje, true, l); p != Paso::Registrada) return p;
        for (const dep::FilaFactura &fa : l.facturas) cobradas.insert(fa.idFactura);
        dep::EstadoDeposito &e = l.e;
        std::vector<dep::FilaFactura> &facturas = l.facturas;
        dep::GuardadoFicha guardado(e);
        guardado.numeroTecleado = true;
        // This voucher's level, opened at its last row, is rolled back on a
        // refusal: the save opens none inside it.
        guardado.nivelDelLlamador = true;
        const std::tuple<int, int, int> deposito{e.IDCuentaBanco, e.Ejercicio, e.Mes};
        if (const auto d = depositos.find(deposito); d != depositos.end()) guardado.depositoConocido = d->second;
        guardado.guardadores.push_back(
            {[](const dep::EstadoDeposito &x) { return x.TotalCobradoFacturas > Currency(); }, true,
             [&](dep::EstadoDeposito &x, dep::ContabilidadCobro &conta) {
                 dep::GuardaCobranzaFacturas(x, facturas, conta);
             },
             true});
        guardado.guardadores.push_back(
            {[](const dep::EstadoDeposito &x) { return x.TotalPrestamoExterno > Currency(); }, false,
             [&](dep::EstadoDeposito &x, dep::ContabilidadCobro &conta) {
                 // The loan's sundry-creditor document takes the company's
                 // next number inside the voucher's unit of work.
                 const qint64 numero = qv::db::Numbering::next(i_.c_, QStringLiteral("acreedores diversos"),
                                                               QStringLiteral("numdocumento"),
                                                               {{QStringLiteral("idempresa"), i_.sesion_.idEmpresa}});
                 dep::GuardaCobranzaPrestamoExterno(x, Prestamista, QString::number(numero), Currency(), conta);
             },
             true});
        guardado.guardadores.push_back({[](const dep::EstadoDeposito &x) { return x.TotalOtrosIngresos > Currency(); },
                                        false, &dep::GuardaCobranzaOtrosIngresos, true});
        if (guardado.guarda()) {
            depositos[deposito] = e.IDDeposito;
            return Paso::Registrada;
        }
        // The sentence that names what failed, without the window's closing
        // "not saved" (the error row says so).
        QStringList motivos = guardado.mensajes;
        if (motivos.size() > 1) motivos.removeAll(QStringLiteral("No se guardó la ficha de depósito"));
        mensaje = qv::ui::textoPropio(motivos, kTextosFicha);
        return Paso::Rechazada;
    };

    if (!i_.DocumentosEnBloque) return i_.correPorDocumento(false, registro);
    // The fichas of other income, peso invoice collections and loans into a
    // peso account are checked here and written in blocks
    // (GuardadoFichasLote); any other ficha (dollars, an invoice a ficha of
    // the block already collects, a NUM FACTURA cell naming no invoice), and
    // any ficha a check refuses, goes through its own save, which writes or
    // refuses it as it always has (a block the database refuses is saved
    // again ficha by ficha the same way, so the run stops at the same ficha,
    // with the same message, and keeps the fichas before it).
    dep::GuardadoFichasLote lote;
    const auto revisa = [&](int fila, QStringList &ident, QString &mensaje, QVariantList &) {
        int primera = fila;
        if (!UltimaFila(fila, llave, primera, false)) return Paso::Omitida;
        for (int r = primera; r <= fila; ++r) {
            if (i_.filaEnBlanco(r) || t(9, r).trimmed().isEmpty()) continue;
            int numero = 0;
            try {
                numero = i_.entero(9, r);
            } catch (const CeldaInvalida &) {
                // Refused by its own save below, with that save's message.
                return Paso::Sola;
            }
            if (numero < 1) return Paso::Sola;
        }
        Leida l;
        Paso p = Paso::Sola;
        try {
            p = lee(fila, ident, mensaje, false, l, true);
        } catch (const CeldaInvalida &) {
            // Refused by its own save below, with that save's message.
            return Paso::Sola;
        } catch (const qv::TextConversionError &) {
            return Paso::Sola;
        } catch (const qv::db::DbError &) {
            return Paso::Sola;
        }
        if (p == Paso::Omitida) return p;
        if (p != Paso::Registrada || !dep::GuardadoFichasLote::deLote(l.e, l.facturas)) return Paso::Sola;
        for (const dep::FilaFactura &fa : l.facturas) cobradas.insert(fa.idFactura);
        lote.agrega(l.e, std::move(l.facturas), Prestamista);
        return Paso::Registrada;
    };
    const auto escribe = [&](const std::vector<QVariantList> &) {
        // A block of one ficha gains nothing over its own save: it is handed
        // back untouched, and goes through that save.
        if (lote.size() == 1) {
            lote.vacia();
            throw qv::db::DbError(QStringLiteral("Una ficha sola se guarda por su cuenta. "));
        }
        // Written or refused, the block's fichas leave the lote.
        struct Vacia {
            dep::GuardadoFichasLote &l;
            ~Vacia() { l.vacia(); }
        } vacia{lote};
        lote.guarda(depositos);
    };
    return i_.correPorBloques(false, revisa, registro, escribe, true, true);
}

}  // namespace qv::importacion
