// The logic of the search dialog TFrmLocalizar: a select statement whose
// first column is the key, read into memory; sorting by any column
// (ascending, then descending on the next click of the same title);
// narrowing the list while the user types in the search field; the key of
// the chosen row, or -1.
#pragma once

#include "formato_campo.h"

#include <QSqlDatabase>
#include <QtCore/qnamespace.h>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace zorv {

class Localizador {
public:
    struct Coluna {
        QString nome;      // field name
        QString titulo;    // grid title (the field name when untitled)
        TipoCampo tipo = TipoCampo::Texto;
        int casas = 0;
        int largura = 10;  // display width in characters
        Qt::Alignment alinhamento = Qt::AlignLeft;
        bool visivel = true;
    };

    // ---- Set by the caller -----------------------------------------
    QSqlDatabase vConexao;      // the working context's connection when invalid
    QString vInstrucaoSQL;
    QVariantList vValores;      // values of the statement's "?" parameters
    QStringList vTitulos;
    QVector<Qt::Alignment> vALinhamento;  // up to 24
    QString vCampo;

    // ---- Opening ---------------------------------------------------
    // Reads the rows ("order by" vCampo appended when the statement has no
    // order clause). False when the statement fails or gives no rows: the
    // dialog then closes before it is seen.
    bool Abrir();
    QString sqlExecutado() const { return sql_; }
    QString erro() const { return erro_; }

    const QVector<Coluna>& colunas() const { return colunas_; }
    int indiceColuna(const QString& nome) const;

    // ---- Sorting and searching ---------------------------------------
    // A click on a column's title.
    void ClicaTitulo(int coluna);
    // The text of the search edit changed.
    void Digita(const QString& texto);
    void TiraFiltro();

    QString vIndiceOrdem;     // the current search field
    QString indice() const { return indice_; }  // "<FIELD>_ASC" / "_DESC", empty before a click
    QString legenda;          // the group's caption
    QString mascara;          // the edit's mask ("!99999999;1; ", "!99/99/9999;1; " or empty)
    int maxCaracteres = 0;    // the edit's limit (0 = none)
    QString filtro() const { return filtro_; }  // description of the active filter

    // ---- Visible rows (sorted and filtered) --------------------------
    int linhas() const { return int(visiveis_.size()); }
    QVariant valor(int linha, int coluna) const;
    QString textoExibicao(int linha, int coluna) const;
    int atual = -1;
    void IrPara(int linha);
    void Move(int passos);  // arrows: 1, Page Up / Down: 10

    // ---- Result ------------------------------------------------------
    void Seleciona() { confirmado_ = true; }
    // Clears the confirmation mark (done by Executar before showing).
    void Limpa() { confirmado_ = false; }
    // The key of the current row when "Seleciona" confirmed it, else -1.
    QVariant Resultado() const;

private:
    void ordena();
    void aplicaFiltro(int coluna, const QVariant& alvo, int modo, const QString& padrao);
    void refazVisiveis();

    QString sql_, erro_;
    QVector<Coluna> colunas_;
    QVector<QVariantList> dados_;
    QVector<int> visiveis_;     // indexes into dados_
    QString indice_;
    QString filtro_;
    // Active filter: column, mode (0 none, 1 >=, 2 <=, 3 =, 4 like), value.
    int filtroColuna_ = -1, filtroModo_ = 0;
    QVariant filtroValor_;
    QString filtroPadrao_;
    bool confirmado_ = false;
};

}  // namespace zorv
