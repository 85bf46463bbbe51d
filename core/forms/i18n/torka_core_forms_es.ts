<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>TF_DetailGrid5</name>
    <message><source>F_DetailGrid5</source><translation>F_DetailGrid5</translation></message>
    <message><source>&amp;Novo</source><translation>&amp;Nuevo</translation></message>
    <message><source>&amp;Sair</source><translation>&amp;Salir</translation></message>
    <message><source>&amp;Adiciona</source><translation>&amp;Añade</translation></message>
    <message><source>&amp;Exclui</source><translation>&amp;Borra</translation></message>
    <message><source>Deseja excluir registro?</source><translation>Desea borrar el registro?</translation></message>
    <message><source>Dados alterados. Deseja gravar o registro?</source><translation>Desea gravar el registro?</translation></message>
</context>
<context>
    <name>TF_EntryGrid5</name>
    <message><source>EntryGrid5</source><translation>EntryGrid5</translation></message>
    <message><source>&amp;Novo</source><translation>&amp;Nuevo</translation></message>
    <message><source>&amp;Altera</source><translation>&amp;Edita</translation></message>
    <message><source>&amp;Exclui</source><translation>&amp;Borra</translation></message>
    <message><source>&amp;Filtro</source><translation>&amp;Filtro</translation></message>
    <message><source>&amp;Localiza</source><translation>En&amp;contra</translation></message>
    <message><source>&amp;Imprime</source><translation>&amp;Imprime</translation></message>
    <message><source>&amp;Sair</source><translation>&amp;Salir</translation></message>
    <message><source>Listagem </source><translation>Listado</translation></message>
</context>
<context>
    <name>TF_EntryGrid2</name>
    <message><source>&amp;Novo</source><translation>&amp;Nuevo</translation></message>
    <message><source>Cria um novo registro</source><translation>Crea un nuevo registro</translation></message>
    <message><source>&amp;Altera</source><translation>&amp;Modifica</translation></message>
    <message><source>Altera o registro corrente</source><translation>Modifica el registro actual</translation></message>
    <message><source>&amp;Exclui</source><translation>&amp;Excluye</translation></message>
    <message><source>Exclui o registro corrente</source><translation>Excluye el registro actual</translation></message>
    <message><source>&amp;Filtro</source><translation>&amp;Filtro</translation></message>
    <message><source>Filtra os dados</source><translation>Filtra los datos</translation></message>
    <message><source>&amp;Imprime</source><translation>&amp;Imprime</translation></message>
    <message><source>Imprime relatório de conferência</source><translation>Imprime el informe de control</translation></message>
    <message><source>&amp;Sair</source><translation>&amp;Salir</translation></message>
    <message><source>Fechar a tela</source><translation>Cierra la pantalla</translation></message>
    <message><source>Permissões</source><translation>Permisos</translation></message>
</context>
</TS>
