// The configuration text parser against a JSON parser over the same tree: one seeded generator
// builds a tree of about 1 MiB of configuration text (structures nested to depth 6, keys of 3 to
// 12 letters and digits unique within their structure, ASCII texts of 0 to 30 characters, arrays
// of texts and small structures) and prints it twice, as configuration text in the writer's layout
// and as JSON with the same indentation. SDFParser::parse reads the first from a memory stream,
// nlohmann::json::parse the second from its bytes; only one tree lives at a time.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "RatioReporter.h"
#include "sdf/SDFNode.h"
#include "sdf/ValueKinds.h"
#include "sdf/parser/SDFParser.h"
#include "tolv/base/java/io/ByteArrayInputStream.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/util/Vector.h"

namespace {

namespace java = ::tolv::base::java;
using com::kest::sdf::SDFNodePtr;
using com::kest::sdf::SDFNodeSimple;
using com::kest::sdf::SDFNodeSimplePtr;
using com::kest::sdf::parser::SDFParser;
using com::kest::sdf::parser::SDFParserPtr;

constexpr std::size_t kTargetBytes = 1 << 20;
constexpr int kMaxDepth = 6;

struct Value {
    enum class Kind { Text, Node, Array } kind = Kind::Text;
    std::string text;
    std::vector<std::pair<std::string, Value>> properties;
    std::vector<Value> elements;
};

class Generator {
public:
    explicit Generator(std::uint32_t seed) : random_(seed) {}

    // Properties of the root until the configuration text reaches the target size.
    std::vector<std::pair<std::string, Value>> root(std::size_t targetBytes, std::size_t& written) {
        std::vector<std::pair<std::string, Value>> properties;
        std::set<std::string> used;
        written = 0;
        while (written < targetBytes) {
            properties.emplace_back(uniqueKey(used), value(1));
            std::string text;
            printProperty(text, properties.back(), 0);
            written += text.size();
        }
        return properties;
    }

    static void printProperty(std::string& out, const std::pair<std::string, Value>& p, int depth) {
        out.append(2 * static_cast<std::size_t>(depth), ' ');
        out += p.first + " = ";
        printValue(out, p.second, depth);
    }

    static void printValue(std::string& out, const Value& v, int depth) {
        switch (v.kind) {
            case Value::Kind::Text:
                out += "\"" + v.text + "\"";
                break;
            case Value::Kind::Node:
                out += "{\n";
                for (const auto& p : v.properties) printProperty(out, p, depth + 1);
                out.append(2 * static_cast<std::size_t>(depth), ' ');
                out += "}";
                break;
            case Value::Kind::Array:
                out += "[\n";
                for (const Value& e : v.elements) {
                    out.append(2 * static_cast<std::size_t>(depth + 1), ' ');
                    printValue(out, e, depth + 1);
                }
                out.append(2 * static_cast<std::size_t>(depth), ' ');
                out += "]";
                break;
        }
        out += "\n";
    }

    static void printJson(std::string& out, const Value& v, int depth) {
        switch (v.kind) {
            case Value::Kind::Text:
                out += "\"" + v.text + "\"";
                return;
            case Value::Kind::Node: {
                out += "{\n";
                for (std::size_t i = 0; i < v.properties.size(); ++i) {
                    out.append(2 * static_cast<std::size_t>(depth + 1), ' ');
                    out += "\"" + v.properties[i].first + "\": ";
                    printJson(out, v.properties[i].second, depth + 1);
                    out += i + 1 < v.properties.size() ? ",\n" : "\n";
                }
                out.append(2 * static_cast<std::size_t>(depth), ' ');
                out += "}";
                return;
            }
            case Value::Kind::Array:
                out += "[\n";
                for (std::size_t i = 0; i < v.elements.size(); ++i) {
                    out.append(2 * static_cast<std::size_t>(depth + 1), ' ');
                    printJson(out, v.elements[i], depth + 1);
                    out += i + 1 < v.elements.size() ? ",\n" : "\n";
                }
                out.append(2 * static_cast<std::size_t>(depth), ' ');
                out += "]";
                return;
        }
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    std::string uniqueKey(std::set<std::string>& used) {
        static const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        for (;;) {
            std::string key;
            for (int i = pick(3, 12); i > 0; --i) key += alphabet[pick(0, 61)];
            if (used.insert(key).second) return key;
        }
    }

    std::string text() {
        static const char alphabet[] = "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,:;!?()-_/+*=<>#%&@";
        std::string t;
        for (int i = pick(0, 30); i > 0; --i) t += alphabet[pick(0, static_cast<int>(sizeof alphabet) - 2)];
        return t;
    }

    Value node(int depth, int count) {
        Value v;
        v.kind = Value::Kind::Node;
        std::set<std::string> used;
        for (int i = 0; i < count; ++i) v.properties.emplace_back(uniqueKey(used), value(depth + 1));
        return v;
    }

    Value value(int depth) {
        const int roll = pick(0, 99);
        if (depth < kMaxDepth && roll < 25) return node(depth, pick(1, 8 - depth));
        if (depth < kMaxDepth && roll < 35) {
            Value v;
            v.kind = Value::Kind::Array;
            for (int i = pick(0, 6); i > 0; --i) {
                if (pick(0, 2) == 0) {
                    v.elements.push_back(node(depth + 1, pick(1, 3)));
                } else {
                    Value t;
                    t.text = text();
                    v.elements.push_back(std::move(t));
                }
            }
            return v;
        }
        Value v;
        v.text = text();
        return v;
    }

    std::mt19937 random_;
};

// Properties and elements on every level.
std::int64_t countOf(const Value& v) {
    std::int64_t n = 0;
    for (const auto& p : v.properties) n += 1 + countOf(p.second);
    for (const Value& e : v.elements) n += 1 + countOf(e);
    return n;
}

std::int64_t countOf(const java::lang::ObjectPtr& v) {
    std::int64_t n = 0;
    if (SDFNodeSimple::isNode(v)) {
        for (auto e = SDFNodeSimplePtr(v)->values(); e->hasMoreElements();) n += 1 + countOf(e->nextElement());
    } else if (com::kest::sdf::isVector(v)) {
        const java::util::VectorPtr vector(v);
        for (std::int32_t i = 0; i < vector->size(); ++i) n += 1 + countOf(vector->elementAt(i));
    }
    return n;
}

std::int64_t countOf(const nlohmann::json& j) {
    std::int64_t n = 0;
    if (j.is_object() || j.is_array()) {
        for (const auto& e : j) n += 1 + countOf(e);
    }
    return n;
}

struct Fixture {
    java::lang::ByteArrayPtr sdf;
    std::string json;
    std::int64_t values = 0;

    Fixture() {
        Generator generator(20240601);
        std::size_t written = 0;
        Value root;
        root.kind = Value::Kind::Node;
        root.properties = generator.root(kTargetBytes, written);
        std::string text;
        for (const auto& p : root.properties) Generator::printProperty(text, p, 0);
        Generator::printJson(json, root, 0);
        json += "\n";
        values = countOf(root);
        sdf = new java::lang::ByteArray(static_cast<std::int32_t>(text.size()));
        for (std::size_t i = 0; i < text.size(); ++i) sdf->data[i] = static_cast<std::int8_t>(text[i]);
    }
};

const Fixture& fixture() {
    static const Fixture f;
    return f;
}

void BM_Parse_sdf(benchmark::State& state) {
    const Fixture& f = fixture();
    const SDFParserPtr parser(new SDFParser());
    for (auto _ : state) {
        const SDFNodePtr tree = parser->parse(java::io::InputStreamPtr(new java::io::ByteArrayInputStream(f.sdf)));
        benchmark::DoNotOptimize(tree.get());
        state.PauseTiming();
        if (countOf(tree) != f.values) state.SkipWithError("the configuration tree lost values");
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * f.sdf->length);
}

void BM_Parse_json(benchmark::State& state) {
    const Fixture& f = fixture();
    for (auto _ : state) {
        const nlohmann::json tree = nlohmann::json::parse(f.json);
        benchmark::DoNotOptimize(&tree);
        state.PauseTiming();
        if (countOf(tree) != f.values) state.SkipWithError("the JSON tree lost values");
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(f.json.size()));
}

BENCHMARK(BM_Parse_sdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Parse_json)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const Fixture& f = fixture();
    std::printf("configuration text %d bytes, JSON %zu bytes, %lld values\n", f.sdf->length, f.json.size(),
                static_cast<long long>(f.values));
    velmo_bench::RatioReporter reporter("sdf", "json");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
