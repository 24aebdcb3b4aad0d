// "Relatório personalizado": the filter that picks the employee (what
// TFrmFiltroRelPer does) and the merge (what TFrmRelWord does), without a
// window. The merge builds the one data row of SI_REL_EMPRESA for the
// working company, the reference date and the employee, lists its fields
// as "#" + column name with their values, and fills a chosen .docx or .odt
// file with them into a copy beside it.
#pragma once

#include "mala_direta.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <vector>

namespace zorv {

class Localizador;

class FiltroRelPer {
public:
    QSqlDatabase pConexao;
    int pFilial = -1;
    int vIdFuncionario = 0;  // 0: none chosen
    QString nomeFuncionario;
    QDateTime dataReferencia = QDateTime::currentDateTime();

    // The search over the establishment's employees ("Selecionar"): the
    // statement, its bound establishment and the columns' titles.
    static QString SqlLocalizar();
    static QStringList TitulosLocalizar();
    // Sets the search dialog's logic to that search over pFilial, by name.
    void ConfiguraLocalizar(Localizador& l) const;
    // A chosen employee: his id and name. Throws ErroBanco.
    void Escolhe(int idFuncionario);
};

class RelWord {
public:
    explicit RelWord(QSqlDatabase db);

    int pEmpresa = -1;     // the working company
    int pFuncionario = 0;  // 0 or -1: none
    QDateTime pData;

    // Builds the data row and reads its fields (the grid "Campos
    // disponíveis"). False, after the error box, when the database fails.
    bool Abre();
    const std::vector<rel::CampoMala>& Campos() const { return campos_; }

    // "Selecionar e gerar" after the file dialog: a .doc is refused (it
    // needs a word processor to be read) and nothing is written; otherwise
    // the copy is saved and "O documento modificado foi salvo como " + its
    // name goes to the label (Resultado) and to an "Aviso" box. The copy's
    // name, empty when nothing was saved.
    QString Gera(const QString& arquivo);
    const QString& Resultado() const { return resultado_; }

private:
    QSqlDatabase db_;
    std::vector<rel::CampoMala> campos_;
    QString nomeEmpresa_;
    QString resultado_;
};

}  // namespace zorv
