#pragma once

#include <QHash>
#include <QString>
#include <QVector>

// The rows of the lists that may take a fiscal folio, found by invoice
// number and RFC in one look-up instead of a scan of every row per file.
// Rows keep the order they were added in (the lists' search order), so the
// first row of a key that is still free wins.
class IndiceFolios {
public:
    struct Fila {
        int lista = 0;  // which list (the caller's numbering)
        int fila = 0;   // row in that list
    };

    void agrega(const QString &numero, const QString &rfc, Fila fila);
    // The rows of that invoice number and RFC, in the order added (none: an
    // empty list).
    const QVector<Fila> &busca(const QString &numero, const QString &rfc) const;
    void limpia() { filas_.clear(); }

private:
    static QString clave(const QString &numero, const QString &rfc);
    QHash<QString, QVector<Fila>> filas_;
};
