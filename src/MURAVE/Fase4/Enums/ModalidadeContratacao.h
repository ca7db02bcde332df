// The court's contracting modalities: the value of the enumeration is the court's modality code.
#pragma once

#include <string>
#include <vector>

namespace qvor::murave::fase4::enums {

enum class TModalidadeContratacao : int {
    Nenhuma = 0,
    LeilaoEletronico = 1,
    DialogoCompetitivo = 2,
    Concurso = 3,
    ConcorrenciaEletronica = 4,
    ConcorrenciaPresencial = 5,
    PregaoEletronico = 6,
    PregaoPresencial = 7,
    DispensaLicitacao = 8,
    Inexigibilidade = 9,
    ManifestacaoInteresse = 10,
    PreQualificacao = 11,
    Credenciamento = 12,
    LeilaoPresencial = 13,
    InaplicabilidadeLicitacao = 14,
    ChamadaPublica = 15,
    ConcorrenciaEletronicaInternacional = 16,
    ConcorrenciaPresencialInternacional = 17,
    PregaoEletronicoInternacional = 18,
    PregaoPresencialInternacional = 19,
    RegimeDiferenciadoContratacao = 997,
    Convite = 998,
    TomadaPrecos = 999,
};

struct TModalidadeContratacaoInfo {
    int IdMurave = 0;         // the court's code
    int IdPNCP = 0;           // the national procurement portal's code, 0 when the portal has none
    std::string Descricao;    // the name shown to users
    bool PermitePNCP = false; // the modality exists in the portal
};

// The row of the value; a value not in the list gives 0, 0, an empty text and false.
TModalidadeContratacaoInfo ModalidadeContratacaoInfo(TModalidadeContratacao valor);

// The first value from 0 to 999 whose IdMurave equals the id; 0 when none.
TModalidadeContratacao ModalidadePorIdMurave(int id);

// The Descricao of each value, in order, joined with ", " (a value without a row gives an empty text
// between its separators; no values give an empty text).
std::string DescricaoModalidades(const std::vector<TModalidadeContratacao>& valores);

}  // namespace qvor::murave::fase4::enums
