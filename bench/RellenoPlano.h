#pragma once

// A report grid fill's baseline: the very cells the grids show after the
// window's fill (same rows, same columns, same texts) put into a plain table
// model the plainest fast way: each cell's text made anew from its
// characters (one string per non-empty cell, as any fill must make), held
// row after row in one vector and handed to a view of the same size and
// visibility in one reset, the old cells freed as the new ones come in.
// It is what a grid of those cells costs with nothing to work out: the
// program's fill from the same rows against it shows what its grouping,
// totals and formatting add.
#include "bench/Meta.h"
#include "platform/sheet/ModeloRejilla.h"

#include <QAbstractTableModel>
#include <QTableView>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace qv::bench {

class ModeloPlano : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : filas_; }
    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : columnas_; }
    QVariant data(const QModelIndex &i, int role) const override {
        if (!i.isValid() || role != Qt::DisplayRole) return {};
        return celdas_[size_t(i.row()) * size_t(columnas_) + size_t(i.column())];
    }
    void llena(std::vector<QString> &&celdas, int filas, int columnas) {
        beginResetModel();
        celdas_ = std::move(celdas);
        filas_ = filas;
        columnas_ = columnas;
        endResetModel();
    }

private:
    std::vector<QString> celdas_;
    int filas_ = 0, columnas_ = 0;
};

class RellenoPlano {
public:
    // Copies out what the grids show now (outside any timing).
    void toma(const std::vector<const QTableView *> &grids) {
        rejillas_.clear();
        for (const QTableView *g : grids) {
            const auto *m = static_cast<const ModeloRejilla *>(g->model());
            auto p = std::make_unique<Rejilla>();
            Rejilla &r = *p;
            r.filas = m->rowCount();
            r.columnas = m->columnCount();
            r.textos.reserve(size_t(r.filas) * size_t(r.columnas));
            for (int f = 0; f < r.filas; ++f)
                for (int c = 0; c < r.columnas; ++c) {
                    const QString t = m->celda(c, f);
                    r.textos.emplace_back(reinterpret_cast<const char16_t *>(t.utf16()), size_t(t.size()));
                }
            r.vista = std::make_unique<QTableView>();
            r.vista->setModel(&r.modelo);
            r.vista->resize(g->size());
            if (g->isVisible()) r.vista->show();
            rejillas_.push_back(std::move(p));
        }
    }
    qint64 celdas() const {
        qint64 n = 0;
        for (const auto &r : rejillas_) n += qint64(r->textos.size());
        return n;
    }
    // The rows the plain models hold after the last fill (0 before any).
    qint64 filas() const {
        qint64 n = 0;
        for (const auto &r : rejillas_) n += r->modelo.rowCount();
        return n;
    }
    // One bare fill of every grid taken.
    void llena() {
        for (const auto &r : rejillas_) {
            std::vector<QString> c;
            c.reserve(r->textos.size());
            for (const std::u16string &t : r->textos)
                c.emplace_back(t.empty() ? QString()
                                         : QString(reinterpret_cast<const QChar *>(t.data()), qsizetype(t.size())));
            r->modelo.llena(std::move(c), r->filas, r->columnas);
        }
    }
    // The fastest of three bare fills, in seconds.
    double segundos() {
        double s = 1e9;
        for (int i = 0; i < 3; ++i) s = std::min(s, qv::bench::segundos([this] { llena(); }));
        return s;
    }

private:
    struct Rejilla {
        std::vector<std::u16string> textos;
        int filas = 0, columnas = 0;
        ModeloPlano modelo;
        std::unique_ptr<QTableView> vista;  // goes before its model
    };
    std::vector<std::unique_ptr<Rejilla>> rejillas_;
};

// A window's grid fill by itself against the bare fill of what it shows.
// `llena` lays rows already read into `grids` by the window's own fill
// code; it runs once untimed, the cells the grids then show are taken for
// the bare side, and each side then runs three times, alternated, the
// fastest of each kept: `figura` (the fill, goal under 0.5 s) and base_s.
// The grid rows of each side after its runs are "filas" and "filas_base"
// (bench/run-all prints them and fails a row where they differ), with the
// cells beside them.
inline void comparaRelleno(benchmark::State &state, const char *figura, const std::vector<const QTableView *> &grids,
                           const std::function<void()> &llena) {
    llena();
    RellenoPlano plano;
    plano.toma(grids);
    double nuestro = 0, base = 0;
    for (auto _ : state) std::tie(nuestro, base) = compara(llena, [&] { plano.llena(); });
    qint64 filas = 0;
    for (const QTableView *g : grids) filas += g->model()->rowCount();
    state.counters[figura] = nuestro;
    state.counters["base_s"] = base;
    state.counters["filas"] = double(filas);
    state.counters["filas_base"] = double(plano.filas());
    state.counters["celdas"] = double(plano.celdas());
    meta(state, nuestro, 0.5, Sentido::CuandoMucho);
}

}  // namespace qv::bench
