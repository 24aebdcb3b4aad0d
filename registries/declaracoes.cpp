#include "declaracoes.h"

#include "cad_anuenio.h"
#include "cad_banco_agencia.h"
#include "cad_departamento.h"
#include "cad_empresa.h"
#include "cad_estabelecimento.h"
#include "cad_esocial_certificados.h"
#include "cad_eventos.h"
#include "cad_nat_rubricas.h"
#include "cad_horario.h"
#include "cad_turnos.h"
#include "cad_funcoes.h"
#include "cad_funcionario.h"
#include "cad_sindicatos.h"
#include "cad_indice.h"
#include "cad_lotacoes_trib.h"
#include "cad_responsaveis.h"
#include "cad_tab_salarios.h"
#include "cad_inss_irrf.h"
#include "cad_materiais.h"
#include "cad_transporte.h"
#include "afastamentos.h"
#include "medias.h"
#include "cad_cat.h"
#include "cad_rescisao.h"
#include "cad_func_preliminar.h"
#include "historico_funcionario.h"

namespace zorv {

const std::vector<const DeclaracaoTela*>& DeclaracoesRegistros() {
    static const std::vector<const DeclaracaoTela*> todas = {
        &DeclaracaoIndices(),
        &DeclaracaoTabSalarios(),
        &DeclaracaoAnuenio(),
        &DeclaracaoResponsavel(),
        &DeclaracaoContador(),
        &DeclaracaoRespArquivos(),
        &DeclaracaoLotacoesTrib(),
        &DeclaracaoBancoAgencia(),
        &DeclaracaoInss(),
        &DeclaracaoIrrf(),
        &DeclaracaoDepartamento(),
        &DeclaracaoNotasTomadoras(),
        &DeclaracaoFuncoes(),
        &DeclaracaoCbo(),
        &DeclaracaoSindicatos(),
        &DeclaracaoMunicipios(),
        &DeclaracaoMateriais(),
        &DeclaracaoTransporte(),
        &DeclaracaoEmpresa(),
        &DeclaracaoEstabelecimento(),
        &DeclaracaoEventos(),
        &DeclaracaoNatRubricas(),
        &DeclaracaoHorario(),
        &DeclaracaoHorarioGrade(),
        &DeclaracaoTurnos(),
        &DeclaracaoFuncionario(),
        &DeclaracaoHistorico(TipoHistorico::Salario),
        &DeclaracaoHistorico(TipoHistorico::Funcao),
        &DeclaracaoHistorico(TipoHistorico::Departamento),
        &DeclaracaoHistorico(TipoHistorico::HorarioGrade),
        &DeclaracaoAfastamentos(),
        &DeclaracaoFuncionariosMedia(),
        &DeclaracaoMedias(),
        &DeclaracaoFuncPreliminar(),
        &DeclaracaoCat(),
        &DeclaracaoRescisaoManual(),
        &DeclaracaoESocialCertificados(),
    };
    return todas;
}

}  // namespace zorv
