// The publishing journal: its text read back and refused when it is not whole or names a file outside its
// folder; a publication without marks stopped by force half way completed by the next run, in its folder or in a
// copy of it; a temporary file a stopped run left removed before a run writes its own; a journal whose marks
// cannot be judged left with its temporary files; a live run's files left alone by another's sweep.
#include "shell/DiarioPublicacao.h"
#include "shell/SalvaArquivoXML.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <cerrno>
#include <cstdlib>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>

#include <sys/wait.h>
#include <unistd.h>

#include "TestTemp.h"

namespace qvor::shell {
namespace {

namespace fs = std::filesystem;
using teste::LeBytes;
using teste::PastaTemporaria;

std::vector<std::string> Nomes(const fs::path& pasta) {
    std::vector<std::string> r;
    for (const auto& e : fs::directory_iterator(pasta)) r.push_back(e.path().filename().string());
    std::sort(r.begin(), r.end());
    return r;
}

TEST(DiarioPublicacao, TextoLidoDeVoltaERecusadoQuandoNaoEInteiro) {
    DiarioPublicacao d;
    d.id = "00ff";
    d.banco = "/dados/QVOR2026.FDB";
    d.marcas = true;
    d.entradas = {{"A.XML", false, true}, {"B.XML", true, true}, {"C D.XML", false, false}};
    const std::string texto = EscreveDiarioPublicacao(d);
    const auto lido = LeDiarioPublicacao(texto);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->id, d.id);
    EXPECT_EQ(lido->banco, d.banco);
    EXPECT_TRUE(lido->marcas);
    ASSERT_EQ(lido->entradas.size(), 3u);
    EXPECT_EQ(lido->entradas[2].nome, "C D.XML");
    EXPECT_TRUE(lido->entradas[1].remove);
    EXPECT_FALSE(lido->entradas[2].anterior);
    // each new file's number, size and digest go with it; journals of the earlier layouts (no numbers; numbers
    // without the bytes) are still read, their files' bytes not known
    d.entradas[0].numero = 1234567;
    d.entradas[0].tamanho = 754850;
    d.entradas[0].resumo = std::string(63, 'a') + "0";
    ASSERT_TRUE(LeDiarioPublicacao(EscreveDiarioPublicacao(d)));
    EXPECT_EQ(LeDiarioPublicacao(EscreveDiarioPublicacao(d))->entradas[0].numero, 1234567u);
    EXPECT_EQ(LeDiarioPublicacao(EscreveDiarioPublicacao(d))->entradas[0].tamanho, 754850u);
    EXPECT_EQ(LeDiarioPublicacao(EscreveDiarioPublicacao(d))->entradas[0].resumo, d.entradas[0].resumo);
    EXPECT_EQ(LeDiarioPublicacao(EscreveDiarioPublicacao(d))->entradas[2].resumo, "");
    const auto segundo = LeDiarioPublicacao("QVOR PUBLICACAO 2\nid 00ff\nbanco \nmarcas 1\n+ 1 77 C D.XML\nfim\n");
    ASSERT_TRUE(segundo);
    EXPECT_EQ(segundo->entradas[0].nome, "C D.XML");
    EXPECT_EQ(segundo->entradas[0].numero, 77u);
    EXPECT_EQ(segundo->entradas[0].resumo, "");
    const auto primeiro = LeDiarioPublicacao("QVOR PUBLICACAO 1\nid 00ff\nbanco \nmarcas 0\n+ 1 C D.XML\nfim\n");
    ASSERT_TRUE(primeiro);
    EXPECT_EQ(primeiro->entradas[0].nome, "C D.XML");
    EXPECT_EQ(primeiro->entradas[0].numero, 0u);
    const std::string cabeca = "QVOR PUBLICACAO 1\nid 00ff\nbanco \nmarcas 0\n";
    const std::string cabeca2 = "QVOR PUBLICACAO 2\nid 00ff\nbanco \nmarcas 0\n";
    const std::string cabeca3 = "QVOR PUBLICACAO 3\nid 00ff\nbanco \nmarcas 0\n";
    const std::string resumo(64, 'e');
    for (const std::string& ruim : {texto.substr(0, texto.size() - 4),        // cut before its end
                                    cabeca + "+ 0 ../FORA.XML\nfim\n",       // outside the folder
                                    cabeca + "+ 0 sub/A.XML\nfim\n", cabeca + "+ 0 ..\nfim\n",
                                    cabeca + "* 0 A.XML\nfim\n", cabeca + "+ 2 A.XML\nfim\n",
                                    cabeca2 + "+ 0 A.XML\nfim\n", cabeca2 + "+ 0 12x A.XML\nfim\n",
                                    cabeca2 + "+ 0 7 ../A.XML\nfim\n",
                                    cabeca2 + "+ 0 99999999999999999999 A.XML\nfim\n", cabeca2 + "+ 0 -1 A.XML\nfim\n",
                                    cabeca3 + "+ 0 7 A.XML\nfim\n", cabeca3 + "+ 0 7 5 A.XML\nfim\n",
                                    cabeca3 + "+ 0 7 5 " + resumo.substr(1) + " A.XML\nfim\n",   // a digest cut
                                    cabeca3 + "+ 0 7 5 " + std::string(64, 'E') + " A.XML\nfim\n",
                                    cabeca3 + "+ 0 7 5 - A.XML\nfim\n",                          // a size, no digest
                                    cabeca3 + "+ 0 7 x " + resumo + " A.XML\nfim\n",
                                    cabeca3 + "+ 0 7 5 " + resumo + " ../A.XML\nfim\n",
                                    std::string("QVOR PUBLICACAO 1\nid ../x\nbanco \nmarcas 0\nfim\n"),
                                    std::string("QVOR PUBLICACAO 1\nid 00ff\nbanco \nmarcas 0\nfim")})
        EXPECT_FALSE(LeDiarioPublicacao(ruim)) << ruim;
}

// A run of two documents over their earlier files, in a child process that ends at once (as if killed) at a
// moment of its publication; no marks: the next sweep completes it.
int PublicaEMorre(const fs::path& pasta, MomentoPublicacao momento, int k) {
    const pid_t filho = ::fork();
    if (filho == 0) {
        DefineGanchoPublicacao([momento, k](MomentoPublicacao m, int n) {
            if (m == momento && n == k) ::_exit(7);
        });
        TArquivosDaExecucao arquivos(true);
        GravaArquivoAtomico(pasta / "A.XML", "novo A");
        GravaArquivoAtomico(pasta / "B.XML", "novo B");
        arquivos.Publica();
        arquivos.Confirma();
        ::_exit(0);
    }
    int estado = 0;
    ::waitpid(filho, &estado, 0);
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

TEST(DiarioPublicacao, PublicacaoSemMarcasParadaACaminhoECompletadaPelaProximaRodada) {
    struct Caso {
        MomentoPublicacao momento;
        int k;
    };
    for (const Caso c : {Caso{MomentoPublicacao::DiarioGravado, 0}, Caso{MomentoPublicacao::Afastado, 1},
                         Caso{MomentoPublicacao::Renomeado, 1}, Caso{MomentoPublicacao::Afastado, 2},
                         Caso{MomentoPublicacao::Publicado, 0}, Caso{MomentoPublicacao::Confirmado, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.momento) * 10 + c.k);
        PastaTemporaria pasta;
        std::ofstream(pasta.Caminho() / "A.XML") << "velho A";
        std::ofstream(pasta.Caminho() / "B.XML") << "velho B";
        ASSERT_EQ(PublicaEMorre(pasta.Caminho(), c.momento, c.k), 7);
        EXPECT_FALSE(HaExecucaoViva(pasta.Caminho()));
        RemoveTemporariosAbandonados(pasta.Caminho());
        EXPECT_EQ(Nomes(pasta.Caminho()), (std::vector<std::string>{"A.XML", "B.XML"}));
        EXPECT_EQ(LeBytes(pasta.Caminho() / "A.XML"), "novo A");
        EXPECT_EQ(LeBytes(pasta.Caminho() / "B.XML"), "novo B");
    }
}

// A copy of the folder taken between the stop and the next run (every file a new file number: a restored
// backup, a move to another disk) is completed as the folder itself: the journal knows its files by their bytes.
TEST(DiarioPublicacao, PastaCopiadaDepoisDaParadaECompletadaComoAOriginal) {
    struct Caso {
        MomentoPublicacao momento;
        int k;
    };
    for (const Caso c : {Caso{MomentoPublicacao::DiarioGravado, 0}, Caso{MomentoPublicacao::Afastado, 1},
                         Caso{MomentoPublicacao::Renomeado, 1}, Caso{MomentoPublicacao::Afastado, 2},
                         Caso{MomentoPublicacao::Publicado, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.momento) * 10 + c.k);
        PastaTemporaria raiz;
        const fs::path pasta = raiz.Caminho() / "xml";
        fs::create_directory(pasta);
        std::ofstream(pasta / "A.XML") << "velho A";
        std::ofstream(pasta / "B.XML") << "velho B";
        ASSERT_EQ(PublicaEMorre(pasta, c.momento, c.k), 7);
        const std::string p = pasta.string();
        ASSERT_EQ(std::system(("cp -a '" + p + "' '" + p + ".copia' && rm -rf '" + p + "' && mv '" + p + ".copia' '" + p + "'").c_str()), 0);
        RemoveTemporariosAbandonados(pasta);
        EXPECT_EQ(Nomes(pasta), (std::vector<std::string>{"A.XML", "B.XML"}));
        EXPECT_EQ(LeBytes(pasta / "A.XML"), "novo A");
        EXPECT_EQ(LeBytes(pasta / "B.XML"), "novo B");
    }
}

// A temporary file a stopped run left under the name (of another installation writing into the same folder,
// whose journal this one cannot judge) is removed before a run writes its own, never written into: the new
// file is another file, and the stopped run's journal, which names the old one, never takes it for its own.
TEST(DiarioPublicacao, TemporarioDeixadoPorOutraRodadaRemovidoNaoReaberto) {
    struct Caso {
        const char* nome;
        std::function<void(const fs::path&)> grava;
    };
    const Caso casos[] = {
        {"GravaTemporario", [](const fs::path& a) { GravaTemporario(a, "desta rodada"); }},
        {"TGravadorArquivoXML", [](const fs::path& a) {
             TGravadorArquivoXML g(a, "X", OpcoesSalvaArquivoXML{"1.0.0.0", {}});
             g.Linha("<?xml version=\"1.0\"?>");
             g.Prepara();
             g.MantemTemporario();
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        PastaTemporaria pasta;
        const fs::path a = pasta.Caminho() / "A.XML";
        std::ofstream(pasta.Caminho() / "A.XML.tmp", std::ios::binary) << "da rodada parada";
        // (held open, so that its file number is not given to the new file)
        const int velho = ::open((pasta.Caminho() / "A.XML.tmp").c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(velho, 0);
        struct stat antes {}, depois {};
        ASSERT_EQ(::fstat(velho, &antes), 0);
        c.grava(a);
        ASSERT_EQ(::stat((pasta.Caminho() / "A.XML.tmp").c_str(), &depois), 0);
        EXPECT_NE(depois.st_ino, antes.st_ino);
        char lido[64] = {};
        EXPECT_EQ(::pread(velho, lido, sizeof lido, 0), 16);
        EXPECT_EQ(std::string(lido), "da rodada parada");
        EXPECT_NE(LeBytes(pasta.Caminho() / "A.XML.tmp"), "da rodada parada");
        ::close(velho);
    }
}

// A journal with marks and no database to judge it on: nothing is touched, not even the temporary files.
TEST(DiarioPublicacao, MarcasQueNaoSePodemJulgarDeixamODiarioEOsTemporarios) {
    PastaTemporaria pasta;
    std::ofstream(pasta.Caminho() / "A.XML.anterior") << "velho A";
    std::ofstream(pasta.Caminho() / "A.XML") << "novo A";
    std::ofstream(pasta.Caminho() / "B.XML.tmp") << "novo B";
    DiarioPublicacao d;
    d.id = "abc";
    d.banco = "/outro/QVOR2026.FDB";
    d.marcas = true;
    d.entradas = {{"A.XML", false, true}, {"B.XML", false, false}};
    std::ofstream(pasta.Caminho() / ".qvor-publicacao-abc.diario") << EscreveDiarioPublicacao(d);
    const auto antes = Nomes(pasta.Caminho());
    EXPECT_FALSE(RecuperaPublicacoes(pasta.Caminho(), nullptr));
    RemoveTemporariosAbandonados(pasta.Caminho());
    EXPECT_EQ(Nomes(pasta.Caminho()), antes);
}

// Two runs on one folder (two workstations, here two threads' worth of objects): the sweep of the second
// keeps the first one's temporary files while it works, and removes what it left once it stopped.
TEST(DiarioPublicacao, AVarreduraDeixaOsTemporariosDeUmaRodadaViva) {
    PastaTemporaria pasta;
    std::ofstream(pasta.Caminho() / "VELHO.XML.tmp") << "de uma rodada parada";
    {
        auto viva = std::make_unique<TExecucaoNaPasta>(pasta.Caminho());
        std::ofstream(pasta.Caminho() / "EM_CURSO.XML.tmp") << "sendo escrito";
        EXPECT_TRUE(HaExecucaoViva(pasta.Caminho()));
        RemoveTemporariosAbandonados(pasta.Caminho());
        EXPECT_TRUE(fs::exists(pasta.Caminho() / "EM_CURSO.XML.tmp"));
        EXPECT_TRUE(fs::exists(pasta.Caminho() / "VELHO.XML.tmp"));
    }
    RemoveTemporariosAbandonados(pasta.Caminho());
    EXPECT_TRUE(Nomes(pasta.Caminho()).empty()) << Nomes(pasta.Caminho()).size();
}

// The lock file of a run that stopped by force (nobody holds it) goes with the recovery of its folder, not only
// with the next run there; a live run's stays.
TEST(DiarioPublicacao, ARecuperacaoRemoveATravaQueNinguemSegura) {
    PastaTemporaria pasta;
    const pid_t filho = ::fork();
    if (filho == 0) {
        new TExecucaoNaPasta(pasta.Caminho());  // held until the process ends, never removed
        ::_exit(0);
    }
    int estado = 0;
    ::waitpid(filho, &estado, 0);
    ASSERT_EQ(Nomes(pasta.Caminho()).size(), 1u);
    EXPECT_EQ(Nomes(pasta.Caminho()).front().rfind(".qvor-execucao-", 0), 0u);
    // (and one a run stopped before it held it under its name)
    std::ofstream(pasta.Caminho() / ".qvor-execucao-00ff.tmp.novo");
    TExecucaoNaPasta viva(pasta.Caminho());
    ASSERT_FALSE(viva.Arquivo().empty());
    EXPECT_TRUE(RecuperaPublicacoes(pasta.Caminho(), nullptr));
    EXPECT_EQ(Nomes(pasta.Caminho()), std::vector<std::string>{viva.Arquivo().filename().string()});
}

// A folder that takes files passes the probe (which leaves nothing); one that does not names why.
TEST(DiarioPublicacao, AProvaDeGravacaoDizPorQueAPastaNaoRecebeArquivos) {
    PastaTemporaria pasta;
    EXPECT_EQ(ProvaGravacaoNaPasta(pasta.Caminho()), "");
    EXPECT_TRUE(Nomes(pasta.Caminho()).empty());
    EXPECT_EQ(ProvaGravacaoNaPasta(pasta.Caminho() / "nao-existe"), "a pasta não existe");
    EXPECT_EQ(MotivoDoErro(ENOSPC), "o disco está cheio");
    EXPECT_EQ(MotivoDoErro(EROFS), "a pasta está num disco somente de leitura");
}

}  // namespace
}  // namespace qvor::shell
