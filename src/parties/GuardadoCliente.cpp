/*
 * Checks a new customer's RFC, writes the customer singly or in blocks, and builds or splits
 * names. Without a run, RFCRepetido asks the database; after RFCsDeUnaVez it answers from counts
 * in memory for that company and currency. Alta adds to those counts itself, while a caller of
 * AltaBloque calls Anota beforehand and Olvida if the block is refused. The methods that can
 * refuse leave their text in Mensaje, which the next check or write overwrites.
 */
#include "parties/GuardadoCliente.h"

#include "platform/db/Query.h"

GuardadoCliente::GuardadoCliente(Tfunc &f, qv::db::Connection &c) : f_(f), c_(c) {}

GuardadoCliente::~GuardadoCliente() = default;

bool GuardadoCliente::RevisaRFC(const QString &tipoPersona, const QString &rfc) {
    Mensaje.clear();
    if (f_.ValidaRFC(tipoPersona, rfc)) return true;
    Mensaje = f_.MensajeError + QStringLiteral("Verifique el RFC del Cliente.");
    return false;
}

// The null character keeps the two parts apart, so different pairs of RFC and type cannot run
// together into one key.
QString GuardadoCliente::ClaveRFC(const QString &rfc, const QString &tipoCliente) {
    return rfc + QChar(0) + tipoCliente;
}

// Replaces any earlier run, so its counts, including those added by Anota, are lost.
void GuardadoCliente::RFCsDeUnaVez(int idEmpresa, int idMoneda) {
    RFCsCorrida r;
    r.idEmpresa = idEmpresa;
    r.idMoneda = idMoneda;
    qv::db::Query q(c_, QStringLiteral("SELECT rfc, tipocliente FROM vista_clientes_datos_completos WHERE "
                                       "idempresa = :e AND idmoneda = :m AND idcliente > 0"));
    q.bind(QStringLiteral("e"), idEmpresa).bind(QStringLiteral("m"), idMoneda);
    q.setFetchWhole(true);
    for (q.open(); !q.eof(); q.next()) ++r.rfcs[ClaveRFC(q.value(0).toString(), q.value(1).toString())];
    corrida_ = std::move(r);
}

void GuardadoCliente::Anota(const Tfunc::Cliente &c) {
    // The procedure stores the type trimmed.
    if (corrida_ && corrida_->idEmpresa == c.idEmpresa && corrida_->idMoneda == c.idMoneda)
        ++corrida_->rfcs[ClaveRFC(c.rfc, c.tipoCliente.trimmed())];
}

// Takes one off per customer. An RFC held by two customers goes from 2 to 1 and still counts as
// repeated; at 0 the entry is removed, because RFCRepetido looks at the key's presence and not at
// its count.
void GuardadoCliente::Olvida(const std::vector<Tfunc::Cliente> &clientes) {
    if (!corrida_) return;
    for (const Tfunc::Cliente &c : clientes) {
        if (corrida_->idEmpresa != c.idEmpresa || corrida_->idMoneda != c.idMoneda) continue;
        const auto it = corrida_->rfcs.find(ClaveRFC(c.rfc, c.tipoCliente.trimmed()));
        if (it != corrida_->rfcs.end() && --*it <= 0) corrida_->rfcs.erase(it);
    }
}

// The customer also needs his number already set; one with number 0 goes through Alta.
bool GuardadoCliente::CabeEnBloque(const Tfunc::Cliente &c) {
    return c.tipoCliente.trimmed().compare(QLatin1String("Cliente"), Qt::CaseInsensitive) == 0 && c.numCliente > 0;
}

int GuardadoCliente::AltaBloque(const std::vector<Tfunc::Cliente> &clientes) {
    const int r = f_.AltaClientesBloque(clientes);
    Mensaje = r > 0 ? QString() : f_.MensajeError;
    return r;
}

bool GuardadoCliente::RFCRepetido(const QString &rfc, int idEmpresa, int idMoneda, const QString &tipoCliente) {
    Mensaje.clear();
    // For another company or currency the counts say nothing, so the query below answers.
    if (corrida_ && corrida_->idEmpresa == idEmpresa && corrida_->idMoneda == idMoneda) {
        const bool repetido = corrida_->rfcs.contains(ClaveRFC(rfc, tipoCliente));
        if (repetido) Mensaje = QStringLiteral("Ya se encuentra un cliente registrado con el mismo RFC, verifique");
        return repetido;
    }
    if (!porRFC_)
        porRFC_ = std::make_unique<qv::db::Query>(
            c_, QStringLiteral("SELECT idcliente FROM vista_clientes_datos_completos WHERE rfc = :r AND "
                               "idempresa = :e AND idmoneda = :m AND tipocliente = :t"));
    qv::db::Query &q = *porRFC_;
    q.bind(QStringLiteral("r"), rfc)
        .bind(QStringLiteral("e"), idEmpresa)
        .bind(QStringLiteral("m"), idMoneda)
        .bind(QStringLiteral("t"), tipoCliente);
    q.open();
    const bool repetido = !q.eof() && q.field(QStringLiteral("idcliente")).asInteger() > 0;
    q.close();
    if (repetido) Mensaje = QStringLiteral("Ya se encuentra un cliente registrado con el mismo RFC, verifique");
    return repetido;
}

int GuardadoCliente::Alta(const Tfunc::Cliente &c) {
    // Works on a copy with id 0, whatever id the caller's record holds.
    Tfunc::Cliente nuevo = c;
    nuevo.idCliente = 0;
    const int r = f_.AltaClientes(nuevo);
    Mensaje = r > 0 ? QString() : f_.MensajeError;
    if (r > 0) Anota(nuevo);
    return r;
}

QString GuardadoCliente::NombreCompleto(const QString &orden, bool npmPorOmision, const QString &nombres,
                                        const QString &paterno, const QString &materno) {
    const QString o = orden.trimmed();
    // Any other non-empty order puts the surnames first; `npmPorOmision` counts only when the
    // order is blank.
    const bool npm = o == QStringLiteral("NPM") || (o.isEmpty() && npmPorOmision);
    const QStringList partes = npm ? QStringList{nombres.trimmed(), paterno.trimmed(), materno.trimmed()}
                                   : QStringList{paterno.trimmed(), materno.trimmed(), nombres.trimmed()};
    return partes.join(QLatin1Char(' '));
}

void GuardadoCliente::DivideNombre(const QString &nombre, QString &paterno, QString &materno, QString &resto) {
    const QString t = nombre.trimmed();
    const int largo = int(t.size());
    paterno = materno = resto = QString();
    if (largo < 50) {
        paterno = t;
        return;
    }
    // With 60 characters and a blank at index 44, p is 45: paterno takes the 44 characters before
    // the blank and materno the 15 after it.
    const int p = int(t.left(50).lastIndexOf(QLatin1Char(' '))) + 1;  // 1-based, 0 when none
    const int q = int(t.left(100).lastIndexOf(QLatin1Char(' '))) + 1;
    paterno = p > 0 ? t.left(p - 1) : QString();
    if (largo < 100) {
        materno = t.mid(p);
        return;
    }
    // When no later blank lies within the first 100 characters, q equals p and materno takes the
    // whole remainder.
    materno = q > p ? t.mid(p, q - p - 1) : t.mid(p);
    resto = q > p ? t.mid(q) : QString();
}
