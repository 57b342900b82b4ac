// The run of an import type: transactions of a batch of records each, each
// record at its own level (or the rows of a catalogue in blocks), the
// rejected ones listed in the error grid.
#include "database/procedures/ContabilidadCuadre.h"
#include "import/CeldaInvalida.h"
#include "import/ImportacionArchivos.h"
#include "import/TiposArchivo.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/money/AmountText.h"
#include "platform/ui/Espera.h"

#include <QSet>
#include <optional>
#include <stdexcept>

namespace qv::importacion {

void Importacion::preparaErrores(std::initializer_list<const char *> titulos, std::initializer_list<int> anchos) {
    errores_->titulos = Textos(titulos);
    errores_->anchos = anchos;
    errores_->filas.clear();
    errores_->omitidas = 0;
}

void Importacion::abreNivel() {
    if (!nivel_) throw std::logic_error("abreNivel fuera de un registro");
    if (!*nivel_) nivel_->emplace(c_);
}

bool Importacion::registraUna(int fila, bool sigueTrasError, const Registro &registro, FinImportacion &fin,
                              bool nivelAlEscribir) {
    QStringList identidad;
    QString mensaje;
    Paso paso = Paso::Rechazada;
    {
        // The record's own level: a refusal or an error inside it takes back
        // everything the record wrote, and only that (opened here, or by the
        // record itself through abreNivel before its first statement).
        std::optional<qv::db::Transaction> registroActual;
        if (!nivelAlEscribir) registroActual.emplace(c_);
        nivel_ = &registroActual;
        try {
            paso = registro(fila, identidad, mensaje);
        } catch (const CeldaInvalida &e) {
            mensaje = e.texto();
        } catch (const qv::db::DbError &e) {
            mensaje = e.text();
        } catch (const qv::TextConversionError &e) {
            mensaje = QStringLiteral("Fila %1: %2").arg(fila).arg(e.message());
        } catch (...) {
            nivel_ = nullptr;
            throw;
        }
        nivel_ = nullptr;
        // The record's entries balance, or the record goes back alone.
        if (paso == Paso::Registrada) {
            if (const QString descuadre = qv::procedures::revisaCuadre(c_); !descuadre.isEmpty()) {
                paso = Paso::Rechazada;
                mensaje = QStringLiteral("Fila %1: %2").arg(fila).arg(descuadre);
            }
        }
        if (registroActual) {
            if (paso == Paso::Registrada)
                registroActual->commit();
            else
                registroActual->rollback();
        }
    }
    if (paso == Paso::Registrada) ++Registradas;
    if (paso != Paso::Rechazada && paso != Paso::Detiene) return true;
    rechaza(identidad, mensaje);
    if (sigueTrasError && paso != Paso::Detiene) return true;
    fin = FinImportacion::Detenida;
    return false;
}

bool ErroresImportacion::agrega(QStringList fila) {
    if (filas.size() < kListadas) {
        filas << std::move(fila);
        return true;
    }
    // Past the rows listed, one last row counts the rest.
    ++omitidas;
    QStringList resumen;
    for (qsizetype k = 1; k < fila.size(); ++k) resumen << QString();
    resumen << QStringLiteral("… y %1 %2 más con errores")
                   .arg(omitidas)
                   .arg(omitidas == 1 ? QStringLiteral("fila") : QStringLiteral("filas"));
    if (omitidas == 1)
        filas << resumen;
    else
        filas.last() = resumen;
    return false;
}

void Importacion::rechaza(QStringList identidad, const QString &mensaje) {
    estado_.HayErrores = true;
    if (errores_->agrega(identidad << mensaje)) estado_.TextoErrores += mensaje;
}

namespace {

// PostgreSQL plans a record's checks on the statistics of its tables, and a
// run into tables that were empty when they were last analysed keeps plans
// made for empty tables (a check that reads every subaccount of the major
// account through the wrong index), so each record costs more than the one
// before. The tables the run has written are analysed again after 1,000
// records and each time their number doubles (the new rows of the run
// included): the plans follow the tables' real size, at a cost that grows
// with the logarithm of the run.  `escritas` gathers the tables of the
// batches committed before, which the open transaction no longer lists.
void tablasDelLote(qv::db::Connection &c, QSet<QString> &escritas) {
    qv::db::Query q(c, QStringLiteral("SELECT quote_ident(schemaname) || '.' || quote_ident(relname) AS t "
                                      "FROM pg_stat_xact_user_tables WHERE n_tup_ins > 0"));
    for (q.open(); !q.eof(); q.next()) escritas.insert(q.value(0).toString());
}

void refrescaEstadisticas(qv::db::Connection &c, QSet<QString> &escritas) {
    tablasDelLote(c, escritas);
    QStringList tablas(escritas.begin(), escritas.end());
    tablas.sort();
    if (!tablas.isEmpty()) c.execute(QStringLiteral("ANALYZE ") + tablas.join(QStringLiteral(", ")));
}

}  // namespace

FinImportacion Importacion::corre(bool sigueTrasError, const Registro &registro, bool nivelAlEscribir) {
    FinImportacion fin = FinImportacion::Completa;
    // On PostgreSQL the run commits every RegistrosPorLote records and goes
    // on in a new transaction: a row every record updates (a counter, the
    // month's report total) would otherwise keep one version per record
    // until the end, and each later record would read through all of them.
    // A record is never split: the cut falls between records, with no
    // record level open.  SQLite keeps no row versions, and there a commit
    // costs more than it saves.  A run inside a transaction of its caller
    // keeps to one level: nothing it writes is committed before the
    // caller's end, so a cut gains nothing.
    const bool porLotes = c_.engine() == qv::db::Engine::PostgreSQL && c_.transactionDepth() == 0;
    std::optional<qv::db::Transaction> corrida(std::in_place, c_);
    const int total = archivo_->filas;
    const bool refresca = c_.engine() == qv::db::Engine::PostgreSQL;
    QSet<QString> escritas;
    int fila = 1, hechos = 0, siguienteAnalisis = 1000, alCorte = Registradas;
    try {
        for (; fila <= total; ++fila) {
            if (avance_) avance_(fila - 1, total);
            if (filaEnBlanco(fila)) continue;
            if (!registraUna(fila, sigueTrasError, registro, fin, nivelAlEscribir)) break;
            if (refresca && ++hechos == siguienteAnalisis) {
                refrescaEstadisticas(c_, escritas);
                siguienteAnalisis *= 2;
            }
            if (porLotes && Registradas - alCorte >= RegistrosPorLote) {
                if (refresca) tablasDelLote(c_, escritas);
                corrida->commit();
                corrida.emplace(c_);
                alCorte = Registradas;
            }
        }
        if (avance_ && fin == FinImportacion::Completa) avance_(total, total);
    } catch (const qv::ui::Cancelada &) {
        fin = FinImportacion::Cancelada;
        FilaCancelada = fila;
    }
    corrida->commit();
    return fin;
}

FinImportacion Importacion::correPorBloques(bool sigueTrasError, const Revision &revisa, const Registro &registro,
                                            const Bloque &escribe, bool analiza, bool porLotes) {
    FinImportacion fin = FinImportacion::Completa;
    // Batches as corre() cuts them (PostgreSQL, no transaction of the
    // caller's), asked for by a run whose records rewrite shared rows.
    porLotes = porLotes && c_.engine() == qv::db::Engine::PostgreSQL && c_.transactionDepth() == 0;
    std::optional<qv::db::Transaction> corrida(std::in_place, c_);
    int alCorte = Registradas;
    const int total = archivo_->filas;
    // A block's checks read the tables by its keys in a few statements,
    // bounded whatever their plans; a record written alone is checked by its
    // procedure's dozen reads, planned on the tables' statistics.  With
    // `analiza` (checks that read what the run writes) the statistics are
    // refreshed before a record written alone once the run has written 1,000
    // records, and again once that number has doubled since: a run of blocks
    // alone never pays for it.
    const bool refresca = analiza && c_.engine() == qv::db::Engine::PostgreSQL;
    int hechos = 0, siguienteAnalisis = 1000;
    // One transaction for the whole run (or each batch's: the tables of the
    // batches committed are gathered at each cut).
    QSet<QString> escritas;
    const auto sola = [&](int fila) {
        if (refresca && hechos >= siguienteAnalisis) {
            refrescaEstadisticas(c_, escritas);
            while (siguienteAnalisis <= hechos) siguienteAnalisis *= 2;
        }
        const int antes = Registradas;
        const bool sigue = registraUna(fila, sigueTrasError, registro, fin);
        hechos += Registradas - antes;
        return sigue;
    };
    // The rows checked and not yet written: file row and values.
    std::vector<int> filas;
    std::vector<QVariantList> valores;
    // Writes the rows held in one block at its own level; a block the
    // database refuses (another user's row under the same key, say) is taken
    // back whole and its rows go one by one through the record's own write,
    // which lists the refused one.  False when the run stops there.
    const auto vacia = [&] {
        if (filas.empty()) return true;
        bool escrito = false;
        {
            qv::db::Transaction bloque(c_);
            try {
                escribe(valores);
                // A block whose entries do not balance goes back whole, and
                // its rows one by one name the record that fails.
                if (qv::procedures::revisaCuadre(c_).isEmpty()) {
                    bloque.commit();
                    escrito = true;
                } else {
                    bloque.rollback();
                }
            } catch (const qv::db::DbError &) {
                bloque.rollback();
            }
        }
        bool sigue = true;
        if (escrito) {
            Registradas += int(filas.size());
            hechos += int(filas.size());
        } else {
            for (std::size_t k = 0; k < filas.size() && sigue; ++k) sigue = sola(filas[k]);
        }
        filas.clear();
        valores.clear();
        return sigue;
    };
    int fila = 1;
    try {
        bool sigue = true;
        for (; fila <= total && sigue; ++fila) {
            if (porLotes && filas.empty() && Registradas - alCorte >= RegistrosPorLote) {
                tablasDelLote(c_, escritas);
                corrida->commit();
                corrida.emplace(c_);
                alCorte = Registradas;
            }
            if (avance_) avance_(fila - 1, total);
            if (filaEnBlanco(fila)) continue;
            QStringList identidad;
            QString mensaje;
            QVariantList v;
            Paso paso = Paso::Rechazada;
            try {
                paso = revisa(fila, identidad, mensaje, v);
            } catch (const CeldaInvalida &e) {
                mensaje = e.texto();
            }
            if (paso == Paso::Omitida) continue;
            if (paso == Paso::Registrada) {
                filas.push_back(fila);
                valores.push_back(std::move(v));
                if (int(filas.size()) >= FilasPorBloque) sigue = vacia();
                continue;
            }
            // The rows before it are written first, so the run ends or goes
            // on after them as the record's own write would.
            sigue = vacia();
            if (!sigue) break;
            if (paso == Paso::Sola) {
                sigue = sola(fila);
                continue;
            }
            rechaza(identidad, mensaje);
            if (!sigueTrasError || paso == Paso::Detiene) {
                fin = FinImportacion::Detenida;
                sigue = false;
            }
        }
        if (sigue) vacia();
        if (avance_ && fin == FinImportacion::Completa) avance_(total, total);
    } catch (const qv::ui::Cancelada &) {
        // The rows checked before the cancel are records done.
        vacia();
        fin = FinImportacion::Cancelada;
        FilaCancelada = fila;
    }
    corrida->commit();
    return fin;
}

}  // namespace qv::importacion
