// Time and peak memory of laying out and writing a 1,000-page PDF of a
// two-band report (page header + data band of four fields a row).
//   zorv_bench_relatorio [pages]
// Run it under /usr/bin/time -v for the process's own view of the memory.
#include "alocador.h"
#include "avaliador.h"
#include "conjunto.h"
#include "documento.h"
#include "exportacao.h"
#include "formatos.h"
#include "modelo_relatorio.h"
#include "motor_layout.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

namespace {

const char* kModelo = R"(<?xml version="1.0" encoding="UTF-8"?>
<relatorio>
  <pagina formato="A4" margemSuperior="10" margemInferior="10"/>
  <conjuntos><host nome="Func"/></conjuntos>
  <bandas>
    <cabecalhoPagina altura="10">
      <texto largura="130" altura="6" tamanho="11" negrito="true">Relação de pagamentos</texto>
      <texto x="130" largura="60" altura="6" alinhamento="direita">Página [Pagina] de [TotalPaginas]</texto>
      <linha y="8" largura="190"/>
    </cabecalhoPagina>
    <dados conjunto="Func" altura="5">
      <texto largura="20" altura="5">[Func.CODIGO]</texto>
      <texto x="20" largura="100" altura="5" quebra="false">[Func.NOME]</texto>
      <texto x="120" largura="30" altura="5" alinhamento="centro">[Func.ADMISSAO#dd/mm/yyyy]</texto>
      <texto x="150" largura="40" altura="5" alinhamento="direita">[Func.VALOR#,0.00]</texto>
    </dados>
  </bandas>
</relatorio>)";

long picoKb() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
    // As the program that prints; ZORV_BENCH_ALOCADOR_PADRAO=1 measures the
    // same binary on the C library's default settings.
    if (qEnvironmentVariableIsEmpty("ZORV_BENCH_ALOCADOR_PADRAO")) zorv::MantemMemoriaLiberadaNoProcesso();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int paginas = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int porPagina = 53;  // (297 - 20 - 10) / 5
    const int linhas = paginas * porPagina;

    auto dados = std::make_shared<zorv::rel::Conjunto>();
    dados->nome = "Func";
    dados->defineCampos({"CODIGO", "NOME", "ADMISSAO", "VALOR"});
    const char* nomes[] = {"Ana Paula Ferreira", "Carlos Eduardo Souza", "Juliana Martins Rocha", "José Antônio D'Ávila",
                           "Maria das Graças Silva", "Thiago Almeida Nunes"};
    for (int i = 0; i < linhas; ++i)
        dados->adiciona({qlonglong(i + 1), QString::fromUtf8(nomes[i % 6]) + QStringLiteral(" %1").arg(i + 1),
                         QDate(2010, 1, 1).addDays(i % 5000),
                         zorv::rel::comoDecimal(zorv::Moeda::deCentavos(100000 + (i * 7919) % 900000), 2)});

    QElapsedTimer t;
    t.start();
    auto modelo = zorv::rel::CarregaModelo(kModelo);
    zorv::rel::Avaliador av;
    zorv::rel::FontesDados fontes;
    fontes.host = [&](const QString& nome) -> zorv::rel::ConjuntoPtr { return nome == "Func" ? dados : nullptr; };
    zorv::rel::DocumentoPreparado doc;
    zorv::rel::MotorLayout(*modelo, av, fontes).executa(doc);
    const qint64 msLayout = t.elapsed();

    const QString arquivo = QDir::temp().filePath("zorv_bench_relatorio.pdf");
    t.restart();
    zorv::rel::ExportaPdf(doc, arquivo);
    const qint64 msPdf = t.elapsed();

    std::printf("Relatório de %d linhas: %zu páginas\n", linhas, doc.paginas.size());
    std::printf("Layout:        %8.2f s\n", msLayout / 1000.0);
    std::printf("PDF:           %8.2f s (%.1f MB, %s)\n", msPdf / 1000.0, QFileInfo(arquivo).size() / 1e6,
                arquivo.toLocal8Bit().constData());
    std::printf("Total:         %8.2f s\n", (msLayout + msPdf) / 1000.0);
    std::printf("Pico de memória: %ld MB\n", picoKb() / 1024);
    return doc.paginas.size() == static_cast<size_t>(paginas) ? 0 : 1;
}
