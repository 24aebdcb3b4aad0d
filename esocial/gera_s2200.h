// S-2200: the admission of one employee (FO_FUNCIONARIOS), with the worker's
// personal data and the bond as in force in the reference month, recorded for
// the batch and scheduled from phase 3 on.
//
// The reference month is today's in restricted production and fMovimento's
// (the company's start in eSocial) in production. In restricted production
// an employee admitted before the start is sent as admitted on it.
#pragma once

#include "evt_admissao.h"
#include "gerador_evento.h"
#include "grupos_trabalhador_gerador.h"

#include <QDate>
#include <QString>

#include <optional>

namespace zorv::esocial {

class TGeraS2200 : public TGeradorEvento {
public:
    TGeraS2200();

    int fIdFuncionario = 0;  // fidretRegistro
    int idMes = 0;           // the reference month
    int idAno = 0;
    QString fnrRecibo;       // receipt of a preliminary admission; sent when filled

    // The event built (null before GeraRegistro, or once it left the
    // component because it failed or was scheduled).
    TEvtAdmissao* Evento() const { return resultado() == ResultadoGeracao::Gerado ? evento_ : nullptr; }

    // "S" when the bond existed before the employer's start in eSocial:
    // in restricted production an admission (already raised to the start)
    // before 01/03/2017; in production an admission before 01/11/2018 when
    // the start is on or after that day, before 01/09/2018 otherwise.
    static tpSimNao CadastroInicial(TpTpAmb ambiente, const QDate& admissao, const QDate& inicio);

protected:
    bool Monta() override;

private:
    void GeraTrabalhador(TTrabalhador& t);
    void GeraVinculo(TVinculo& v);
    void GeraDocumentos(TDocumentos& d);
    void GeraEndereco(TEndereco& e);
    void GeraInfoDeficiencia(TInfoDeficiencia& d);
    void GeraDependentes(TDependenteCollection& lista);
    void GeraTrabTemporario(TTrabTemporario& t);
    void GeraInfoContrato(TInfoContrato& c);

    QDate Referencia() const { return QDate(idAno, idMes, 1); }

    std::optional<TGruposTrabalhador> grupos_;
    QDate admissao_;  // the admission date the event carries
    TEvtAdmissao* evento_ = nullptr;
};

}  // namespace zorv::esocial
