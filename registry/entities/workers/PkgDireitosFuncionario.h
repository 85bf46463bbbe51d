// TORKA_RH.PKG_FUNCIONARIO.DIREITOS_PADRAO(codigo_funcionario): gives a new worker row the
// rights' defaults (DireitosFuncionario.h; an outside worker without the rights of
// DireitosNegadosTerceiro) with the owner's rights, for a user who may insert the record
// columns only. It writes a row without a user name and without any right set, and no other.
// TORKA_RH.PKG_FUNCIONARIO.RETIRA_USUARIO_DEMITIDO(codigo_funcionario): empties the user name of
// a dismissed worker row (SITUACAO "D", not an outside worker) for the same user; no other row.
// TORKA_RH.PKG_FUNCIONARIO.COPIAR_DADOS_FUNCIONARIO(p_funcionario_origem, p_funcionario_destino):
// copies the origin's payroll data (FolhaFuncionario.h) into the destination, never its identity,
// login or rights, for a user of the application role who may change the destination's company.
#pragma once

namespace torka::registry {

void DefinePkgDireitosFuncionario();
void RemovePkgDireitosFuncionario();

} // namespace torka::registry
