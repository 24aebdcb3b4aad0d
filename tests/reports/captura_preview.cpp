// Screenshot helper: builds a fixture report (the sample company's
// employees by department, on the parent template) on a copy of the
// template database, writes its PDF, opens the preview window as the
// program opens it and saves a picture of the whole screen; with a third
// file, also a picture of the "Salvar PDF" dialog. Run under Xvfb by
// scripts/screenshot_preview.sh and scripts/screenshot_telas.sh:
//   reports_captura_preview <preview.png> [relatorio.pdf] [salvar_pdf.png]
#include "captura.h"
#include "contexto.h"
#include "sessao.h"
#include "dm_conexao_sql.h"
#include "exportacao.h"
#include "inicio_folha.h"
#include "mensagens.h"
#include "relatorios.h"
#include "teste_base.h"
#include "teste_relatorios.h"
#include "ui/frm_preview.h"

#include <QApplication>
#include <QFileDialog>
#include <QScreen>
#include <QSqlQuery>
#include <QThread>
#include <QTimer>


namespace {

const char* kModelo = R"(<?xml version="1.0" encoding="UTF-8"?>
<relatorio pai="Modelo Zorv.fr3">
  <estilos><estilo nome="Coluna" negrito="true" fundo="#E8EEF4"/></estilos>
  <conjuntos>
    <host nome="Empresa"/>
    <consulta nome="F"><sql>
      select f.FUNMAT, f.FUNNOM, f.FUNADM, coalesce(d.DEPNOM, 'Sem departamento') as DEPARTAMENTO,
             (select first 1 s.SALARIO from FO_F_SALARIO s where s.ID_FUNCIONARIO = f.ID_FUNCIONARIO
               order by s.DATA desc) as SALARIO
        from FO_FUNCIONARIOS f left join FO_DEPARTAMENTOS d on d.ID_DEPARTAMENTOS = f.DEPARTAMENTO
       where f.ID_EMPRESA = :emp order by 4, f.FUNNOM
    </sql></consulta>
  </conjuntos>
  <bandas>
    <dados conjunto="F" altura="5" indice="F.FUNNOM">
      <total nome="SomaDep" expressao="F.SALARIO" zera="grupo"/>
      <total nome="QtdDep" funcao="conta" zera="grupo"/>
      <total nome="Soma" expressao="F.SALARIO" zera="relatorio"/>
      <cabecalho altura="12" reimprime="true">
        <texto largura="190" altura="5" tamanho="10" negrito="true">[Empresa.NOME_CPF]</texto>
        <texto y="6" largura="20" altura="5.5" estilo="Coluna" borda="todas">Matr.</texto>
        <texto x="20" y="6" largura="90" altura="5.5" estilo="Coluna" borda="todas">Nome</texto>
        <texto x="110" y="6" largura="40" altura="5.5" estilo="Coluna" borda="todas" alinhamento="centro">Admissão</texto>
        <texto x="150" y="6" largura="40" altura="5.5" estilo="Coluna" borda="todas" alinhamento="direita">Salário</texto>
      </cabecalho>
      <cabecalhoGrupo condicao="F.DEPARTAMENTO" altura="7" indice="F.DEPARTAMENTO">
        <texto y="1" largura="190" altura="5.5" negrito="true" cor="#1F4E79">Departamento: [F.DEPARTAMENTO]</texto>
        <rodape altura="7">
          <linha x="110" y="0.5" largura="80"/>
          <texto x="110" y="1" largura="40" altura="5" italico="true">[QtdDep] funcionário(s)</texto>
          <texto x="150" y="1" largura="40" altura="5" alinhamento="direita" negrito="true">[SomaDep#R$ #,0.00]</texto>
        </rodape>
      </cabecalhoGrupo>
      <texto largura="20" altura="5" borda="base" corBorda="#C0C0C0">[F.FUNMAT]</texto>
      <texto x="20" largura="90" altura="5" borda="base" corBorda="#C0C0C0" quebra="false">[F.FUNNOM]</texto>
      <texto x="110" largura="40" altura="5" borda="base" corBorda="#C0C0C0" alinhamento="centro">[F.FUNADM#dd/mm/yyyy]</texto>
      <texto x="150" largura="40" altura="5" borda="base" corBorda="#C0C0C0" alinhamento="direita"
             destaque="F.SALARIO &gt;= 3000" destaqueNegrito="true" destaqueCor="#8B0000">[F.SALARIO#,0.00]</texto>
    </dados>
    <sumario altura="10">
      <retangulo x="110" y="2" largura="80" altura="7" fundo="#F2F2F2"/>
      <texto x="110" y="2.5" largura="40" altura="6" negrito="true">Total geral</texto>
      <texto x="150" y="2.5" largura="40" altura="6" negrito="true" alinhamento="direita">[Soma#R$ #,0.00]</texto>
    </sumario>
  </bandas>
</relatorio>)";

using zorv::teste::falha;

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) return falha("uso: reports_captura_preview <preview.png> [relatorio.pdf] [salvar_pdf.png]");
    const QString png = args[1];
    const QString pdf = args.size() > 2 ? args[2] : QString();
    const QString pngDialogo = args.size() > 3 ? args[3] : QString();
    zorv::InstalaTraducoesQt();

    int status = 0;
    {
        zorv::teste::BancoDeCaptura base;
        if (!base.erro.isEmpty()) return falha(base.erro);
        zorv::GravadorDeMensagens& msgs = base.mensagens;
        zorv::TDmConexaoSql& dm = base.dm();
        zorv::TFrmRelFolha host(dm);
        if (!zorv::teste::EntraNaPrimeiraEmpresa(dm.conexao())) return falha("sem empresa");
        host.sessao = zorv::SessaoDaJanela();
        zorv::executar(dm.conexao(),
                       "insert into SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, USUARIO) "
                       "values (gen_id(GEN_ID_RELATORIOS, 1), 'fo_funcionarios_captura.fr3', ?, 0, 0)",
                       QVariantList{QByteArray(kModelo)});
        if (!host.AbreRelatorio("fo_funcionarios_captura.fr3"))
            return falha("modelo: " + (msgs->textos().empty() ? QString() : msgs->textos().back()));
        host.Variavel("Titulo1", QStringLiteral("Relação de funcionários por departamento"));
        host.Variavel("Titulo2", QStringLiteral("Janeiro/2018"));
        host.Variavel("emp", zorv::vIdEmpresa);
        try {
            host.PrepareReport();
        } catch (const std::exception& e) {
            return falha(QString::fromUtf8(e.what()));
        }
        if (!pdf.isEmpty()) zorv::rel::ExportaPdf(host.Paginas(), pdf);
        host.PreparaPadroesPreview();

        // As the program opens it: its own size, at the fitting zoom.
        zorv::TFrmPreview preview(host);
        preview.show();
        const auto espera = [](int vezes) {
            for (int i = 0; i < vezes; ++i) {
                QApplication::processEvents();
                QThread::msleep(50);
            }
        };
        // The whole screen, with the window manager's frame.
        const auto fotografa = [](const QString& arquivo, QWidget* janela) {
            QPixmap imagem = janela->screen()->grabWindow(0);
            if (imagem.isNull() || imagem.width() < 100) imagem = janela->grab();
            return imagem.save(arquivo);
        };
        espera(30);
        if (!fotografa(png, &preview)) status = falha("não foi possível gravar " + png);
        if (!pngDialogo.isEmpty()) {
            // The save dialog, photographed once shown, then cancelled.
            QTimer robo;
            QObject::connect(&robo, &QTimer::timeout, [&] {
                auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                if (!dialogo || !dialogo->isVisible()) return;
                robo.stop();
                QTimer::singleShot(800, dialogo, [&, dialogo] {
                    if (!fotografa(pngDialogo, dialogo)) status = falha("não foi possível gravar " + pngDialogo);
                    dialogo->reject();
                });
            });
            robo.start(100);
            preview.SalvaPdf();
        }
        preview.close();
    }
    return status;
}
