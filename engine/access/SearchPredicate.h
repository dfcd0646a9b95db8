#pragma once
// A caller's extra condition on a search's results: asked whether the search may yield anything
// at all at every restart, and whether its current element is a result at every step.
namespace com::kest::quor::access {

template <typename Search>
class SearchPredicate {
public:
    virtual ~SearchPredicate() = default;
    // The search's current element is a result.
    virtual bool accept(Search& search) = 0;
    // False: the search yields nothing.
    virtual bool admit() = 0;
};

}  // namespace com::kest::quor::access
