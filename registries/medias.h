// The typed averages of an employee (FO_FUNCIONARIOS_MEDIA): months the
// system did not calculate itself, one row per month and kind ("F"
// vacation, "D" 13th salary) with the value, the hours, the absence hours
// and the last value of repeated earnings. The averages (FO_SP_MEDIA) add
// them to the calculated months.
//
// RegrasMedias holds what both screens share: the month typed as mm/yyyy
// and stored as its first day, the new row's employee, the search of
// another employee of the company and the caption with his name.
//   CadFuncionariosMedia: "Lançamento de Médias Anuais"
//     (ui/frm_funcionarios_media.h), with the calculated figures of the
//     working month (FO_SP_MEDIA_MOSTRAR) listed below the typed rows;
//   CadMedias: "Médias" (ui/frm_medias.h), the typed rows in a vacation
//     and a 13th-salary list.
#pragma once

#include "moeda.h"
#include "regras_registro.h"

#include <QDate>

#include <optional>
#include <vector>

namespace zorv {

const DeclaracaoTela& DeclaracaoFuncionariosMedia();
const DeclaracaoTela& DeclaracaoMedias();

// A calculated month of the averages screen.
struct MediaCalculada {
    QDate mes;         // its first day
    QString tipo;      // "F" or "D"
    Moeda faltas;      // absence hours
    Moeda valor;       // earnings averaged by value
    Moeda horas;       // earnings averaged in hours (hours)
    Moeda repetido;    // repeated earnings
};

class RegrasMedias : public RegrasRegistro {
public:
    RegrasMedias(ControladorRegistro* dados, const DeclaracaoTela& declaracao);

    int pIdFuncionario = -1;
    QString nomeFuncionario;
    // The month typed on the form ("mm/yyyy").
    QString mesDigitado;

    // The first day of the month typed as "mm/yyyy" (blanks and the mask's
    // spaces allowed around it); nothing when it is not a month.
    static std::optional<QDate> MesDigitado(const QString& texto);
    // "mm/yyyy" of a date (empty for none).
    static QString TextoMes(const QDate& data);

    // Reads the name of the employee pIdFuncionario for the caption.
    void LeNome();
    virtual QString Titulo() const = 0;

    bool Abre() override;
    // A new row for the employee; without one, the screen's own message
    // and nothing starts.
    bool Incluir();
    void NovoRegistro() override;
    // The typed month checked ("O mes e ano não são válidos. Favor
    // verificar.") and stored as its first day.
    bool AntesDeGravar() override;
    // Gravar of the screen: the same month and kind typed twice is refused
    // with the screen's own message.
    bool Gravar();

    QVariantList ValoresBusca() const override;
    bool AplicaLocalizar(const QVariant& resultado) override;

protected:
    virtual void semFuncionario() const = 0;
    // The screen's answer to a repeated month and kind.
    virtual void repetida() = 0;
};

class CadFuncionariosMedia : public RegrasMedias {
public:
    explicit CadFuncionariosMedia(ControladorRegistro* dados);

    // "Décimo" for "D", "Férias" otherwise.
    static QString TextoTipo(const QString& tipo);
    // "Lançamento de Médias Anuais", with "  - " and the employee's name
    // once one is chosen.
    QString Titulo() const override;

    // The calculated months of the session's working month, newest
    // first, the 13th before the vacation within a month.
    std::vector<MediaCalculada> Calculadas() const;

protected:
    // "Para lançar os dados, um funcionário deve ser selecionado."
    void semFuncionario() const override;
    // "Esta média já foi lançada.", and the change is cancelled.
    void repetida() override;
};

class CadMedias : public RegrasMedias {
public:
    explicit CadMedias(ControladorRegistro* dados);

    // "13º salário" for "D", "Férias" otherwise.
    static QString TextoTipo(const QString& tipo);
    // "Médias", or "Médias anuais  - " and the employee's name.
    QString Titulo() const override;

protected:
    // "Selecione um funcionário antes de incluir a média." ("Informação")
    void semFuncionario() const override;
    // "Este movimento já foi lançado, permitido apenas exclusão ou
    // alteração." ("Atenção"); the change stays for the clerk to mend.
    void repetida() override;
};

}  // namespace zorv
