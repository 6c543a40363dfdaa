-- The team's objects database on a PostgreSQL server: run once by the server's administrator,
-- connected to the (empty) database the team will use, before the program first connects:
--
--   createdb podbor
--   psql -v ON_ERROR_STOP=1 -d podbor -f scripts/postgresql/roles.sql
--
-- It makes two group roles and the schema the program keeps its tables in:
--   podbor_admin  owns the schema and its tables: its members' program makes and brings up the
--                 tables, and they may delete objects and import the price list;
--   podbor_sales  reads everything; adds objects, documents, their versions and proposals;
--                 changes objects (the program gives these rights table by table as it makes
--                 the tables).
-- Then each engineer gets a login of his own in one of the groups, for example:
--
--   CREATE ROLE ivanov LOGIN PASSWORD '…' IN ROLE podbor_sales;
--   CREATE ROLE petrova LOGIN PASSWORD '…' IN ROLE podbor_admin;
--
-- The program connects as a member of podbor_admin once, which makes the tables. Running this
-- file again changes nothing that is already there.

DO $$
BEGIN
    IF NOT EXISTS (SELECT FROM pg_catalog.pg_roles WHERE rolname = 'podbor_admin') THEN
        CREATE ROLE podbor_admin NOLOGIN;
    END IF;
    IF NOT EXISTS (SELECT FROM pg_catalog.pg_roles WHERE rolname = 'podbor_sales') THEN
        CREATE ROLE podbor_sales NOLOGIN;
    END IF;
END
$$;

CREATE SCHEMA IF NOT EXISTS podbor AUTHORIZATION podbor_admin;
-- Trigram indexes, which find an object by any part of its name, address or customer quickly.
CREATE EXTENSION IF NOT EXISTS pg_trgm SCHEMA podbor;

-- Nobody else connects to the database or makes anything in it; the team reaches only its schema.
DO $$
BEGIN
    EXECUTE format('REVOKE ALL ON DATABASE %I FROM PUBLIC', current_database());
    EXECUTE format('GRANT CONNECT ON DATABASE %I TO podbor_admin, podbor_sales', current_database());
END
$$;
REVOKE ALL ON SCHEMA public FROM PUBLIC;
REVOKE CREATE ON SCHEMA podbor FROM PUBLIC;
GRANT USAGE ON SCHEMA podbor TO podbor_sales;

-- Every table the administrators' program makes can be read by the team; what the team may
-- add or change besides, the program grants table by table.
ALTER DEFAULT PRIVILEGES FOR ROLE podbor_admin IN SCHEMA podbor GRANT SELECT ON TABLES TO podbor_sales;
ALTER DEFAULT PRIVILEGES FOR ROLE podbor_admin IN SCHEMA podbor GRANT USAGE, SELECT ON SEQUENCES TO podbor_sales;
