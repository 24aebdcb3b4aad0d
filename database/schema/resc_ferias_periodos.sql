-- Each complete acquisition period a termination pays (the overdue or
-- simple vacation it sums into rubric 27, and the doubling it sums into 75
-- when the period's concession time ended before the contract): one row per
-- period of the employee's termination month (the month of its movement-1
-- rows). The termination form reads them to print each period on its own
-- line of fields 66 and 68. The termination writes them where it sums the
-- periods and removes them with its rows (recalculated, undone, the month's
-- movement undone); the employee's deletion takes them along.
SET SQL DIALECT 3;

CREATE TABLE FO_RESC_FERIAS_PERIODOS (
    ID_FUNCIONARIO  INTEGER NOT NULL,
    ANO             SMALLINT NOT NULL,
    MES             SMALLINT NOT NULL,
    -- the acquisition period
    INICIO          DATE NOT NULL,
    FIM             DATE NOT NULL,
    -- its days paid and their value, as added into 27
    DIAS            MOEDA_CALC DEFAULT 0 NOT NULL,
    VALOR           MOEDA_CALC DEFAULT 0 NOT NULL,
    -- the doubling of an overdue period, as added into 75 (0: simple)
    DOBRO           MOEDA_CALC DEFAULT 0 NOT NULL,
    CONSTRAINT PK_FO_RESC_FERIAS_PERIODOS PRIMARY KEY (ID_FUNCIONARIO, ANO, MES, INICIO)
);

ALTER TABLE FO_RESC_FERIAS_PERIODOS ADD CONSTRAINT FK_FO_RESC_FERIAS_PERIODOS_1
    FOREIGN KEY (ID_FUNCIONARIO) REFERENCES FO_FUNCIONARIOS (ID_FUNCIONARIO)
    ON UPDATE CASCADE ON DELETE CASCADE;
