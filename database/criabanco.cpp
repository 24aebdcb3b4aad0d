// Builds a payroll database from the scripts of a manifest:
//   zorv_criabanco <database.fdb> <manifest> [--sem-exemplo]
// The file is replaced when it exists. Used by the build to make the
// template database. The indexes' statistics are computed last, on the
// seed data (the indexes were built on empty tables); its procedures and
// triggers are recorded as applied (objetos_banco.h), so that a new database
// holds them as the program does.
#include "estatisticas_indices.h"
#include "executor_script.h"
#include "objetos_banco.h"

#include <QFileInfo>

#include <cstdio>
#include <filesystem>
#include <iostream>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "uso: zorv_criabanco <banco.fdb> <manifesto> [--sem-exemplo]\n";
        return 2;
    }
    const std::string destino = argv[1];
    const std::string manifesto = argv[2];
    const bool comExemplo = !(argc > 3 && std::string(argv[3]) == "--sem-exemplo");
    const std::string temporario = destino + ".tmp";
    try {
        std::filesystem::remove(temporario);
        zorv::ParametrosBanco p;
        p.banco = temporario;
        zorv::ExecutorScript::criarBanco(p);
        {
            zorv::ExecutorScript exec(p);
            exec.executarManifesto(manifesto, comExemplo);
            exec.executarTexto(std::string("SET TERM ^;\n") + zorv::kSqlRecalculaEstatisticasIndices + "^\nSET TERM ;^\n",
                               "estatisticas_indices");
            exec.commit();
        }
        zorv::RegistraObjetos(p, zorv::ObjetosDoManifesto(QFileInfo(QString::fromStdString(manifesto)).absolutePath()));
        std::filesystem::rename(temporario, destino);
    } catch (const zorv::ErroScript& e) {
        std::cerr << e.arquivo() << ":" << e.linha() << ": " << e.mensagem() << "\n";
        std::filesystem::remove(temporario);
        return 1;
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        std::filesystem::remove(temporario);
        return 1;
    }
    return 0;
}
